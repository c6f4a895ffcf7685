#pragma once

// Reads the text of a cell library into a file of packed cells; not part of the host's interface.

#include <memory>
#include <string>
#include <string_view>

#include "platform/host/native/HostInternal.h"

namespace zv::detail::celllib {

// What is wrong with a text, with the line it was found on.
struct ParseError {
    std::string message;
};

class Parser {
public:
    explicit Parser(const std::string& name);
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The whole text at once; throws ParseError or std::bad_alloc.
    std::unique_ptr<ZVFile> Run(std::string_view text);
    // The next piece of the text, split anywhere; throws ParseError or std::bad_alloc.
    void Feed(std::string_view piece);
    // The file read once the last piece is in; throws ParseError or std::bad_alloc.
    std::unique_ptr<ZVFile> Finish();

private:
    class State;
    std::unique_ptr<State> m_state;
};

}  // namespace zv::detail::celllib
