#include <map>
#include <mutex>
#include <set>

#include "platform/host/native/ZvConfig.h"

namespace {

constexpr int kMaxExpansionDepth = 16;

struct Config {
    std::mutex lock;
    std::map<std::string, std::string> variables;
};

Config& config() {
    static Config* instance = new Config;
    return *instance;
}

// Caller holds the lock.
std::string expand(const Config& c, const std::string& name, std::set<std::string>& active, int depth) {
    auto it = c.variables.find(name);
    if (it == c.variables.end() || depth > kMaxExpansionDepth || active.count(name)) return {};
    active.insert(name);
    const std::string& value = it->second;
    std::string out;
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t open = value.find("$(", i);
        if (open == std::string::npos) {
            out.append(value, i, std::string::npos);
            break;
        }
        const std::size_t close = value.find(')', open + 2);
        if (close == std::string::npos) {
            out.append(value, i, std::string::npos);
            break;
        }
        out.append(value, i, open - i);
        out += expand(c, value.substr(open + 2, close - open - 2), active, depth + 1);
        i = close + 1;
    }
    active.erase(name);
    return out;
}

}  // namespace

void zevConfig_setVariable(const char* name, const char* value) {
    if (!name || !*name) return;
    auto& c = config();
    std::lock_guard<std::mutex> guard(c.lock);
    c.variables[name] = value ? value : "";
}

void zevConfig_removeVariable(const char* name) {
    if (!name) return;
    auto& c = config();
    std::lock_guard<std::mutex> guard(c.lock);
    c.variables.erase(name);
}

std::string zevConfig_getVariable(const char* name) {
    if (!name) return {};
    auto& c = config();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.variables.find(name);
    return it == c.variables.end() ? std::string() : it->second;
}

bool zevConfig_isDefined(const char* name) {
    if (!name) return false;
    auto& c = config();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.variables.count(name) != 0;
}

std::string zevConfig_getExpandedVariable(const char* name) {
    if (!name) return {};
    auto& c = config();
    std::lock_guard<std::mutex> guard(c.lock);
    std::set<std::string> active;
    return expand(c, name, active, 0);
}

void zevConfig_clear() {
    auto& c = config();
    std::lock_guard<std::mutex> guard(c.lock);
    c.variables.clear();
}
