#include "ui/binding/TextBoxBinding.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/forms/Painting.h"
#include "platform/system/Exception.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using ZelObjects::ZelValue;
using ZelObjects::ZelValueKind;

namespace {

// Numbers beyond this many units of the quantum cannot be rounded to it.
constexpr double kLargestWhole = 9007199254740992.0;  // 2^53

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

template <class T>
std::optional<T> ParseNumber(std::string_view text, const char* notA, std::string& error) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    T value{};
    const auto [stop, code] = std::from_chars(begin, end, value);
    if (code == std::errc::result_out_of_range && stop == end) {
        error = Quoted(text) + " is out of range.";
        return std::nullopt;
    }
    if (code != std::errc() || stop != end || begin == end) {
        error = Quoted(text) + " is not " + notA + ".";
        return std::nullopt;
    }
    return value;
}

}  // namespace

TextBoxBinding::TextBoxBinding(ControlBindings& owner, const std::shared_ptr<Forms::TextBox>& textBox,
                               std::string accessString, TextOptions options)
    : ControlBinding(owner, textBox, std::move(accessString)),
      m_textBox(textBox),
      m_options(std::move(options)),
      m_ownForeColor(textBox->GetForeColor()) {}

void TextBoxBinding::Connect(Forms::Control& control) {
    control.AddTextChanged(Forms::EventHandler(this, &TextBoxBinding::OnTextChanged));
    control.AddKeyDown(Forms::KeyEventHandler(this, &TextBoxBinding::OnKeyDown));
    control.AddLostFocus(Forms::EventHandler(this, &TextBoxBinding::OnLostFocus));
}

void TextBoxBinding::Disconnect(Forms::Control& control) {
    control.RemoveTextChanged(Forms::EventHandler(this, &TextBoxBinding::OnTextChanged));
    control.RemoveKeyDown(Forms::KeyEventHandler(this, &TextBoxBinding::OnKeyDown));
    control.RemoveLostFocus(Forms::EventHandler(this, &TextBoxBinding::OnLostFocus));
}

bool TextBoxBinding::Fits(ZelValueKind kind) const { return kind != ZelValueKind::Point; }

double TextBoxBinding::ToStored(double shown) const {
    const auto from = m_options.shownIn.GetScale();
    const auto to = m_options.storedIn.GetScale();
    const double times = from.metres * to.count, by = from.count * to.metres;
    return times == by ? shown : shown * times / by;
}

double TextBoxBinding::ToShown(double stored) const {
    const auto from = m_options.shownIn.GetScale();
    const auto to = m_options.storedIn.GetScale();
    const double times = from.count * to.metres, by = from.metres * to.count;
    return times == by ? stored : stored * times / by;
}

double TextBoxBinding::Round(double stored) const {
    const double quantum = m_options.quantum;
    if (!(quantum > 0) || !std::isfinite(stored)) return stored;
    // A quantum of 1e-6 is a millionth: counting millionths and dividing by a million gives the
    // double nearest the decimal, where multiplying by 1e-6 would miss it by a hair.
    const double inverse = 1 / quantum;
    const double whole = std::round(inverse);
    double steps = 0, rounded = 0;
    if (whole >= 1 && std::abs(inverse - whole) <= 1e-9 * whole) {
        steps = std::round(stored * whole);
        rounded = steps / whole;
    } else {
        steps = std::round(stored / quantum);
        rounded = steps * quantum;
    }
    if (std::abs(steps) >= kLargestWhole) return stored;
    return steps == 0 ? 0.0 : rounded;
}

std::string TextBoxBinding::ShownNumber(double stored) const {
    std::string text = Format(ZelValue(stored), ZelValueKind::Double);
    const std::string label = m_options.shownIn.GetLabel();
    return label.empty() ? text : text + " " + label;
}

TextBoxBinding::Reading TextBoxBinding::Parse(const std::string& text, ZelValueKind kind) const {
    Reading reading;
    const std::string_view trimmed = Trimmed(text);
    switch (kind) {
        case ZelValueKind::String: reading.value = text; break;
        case ZelValueKind::Double:
            if (trimmed.empty()) {
                reading.error = "Enter a number.";
            } else if (auto number = ParseNumber<double>(trimmed, "a number", reading.error)) {
                reading.value = Round(ToStored(*number));
            }
            break;
        case ZelValueKind::Integer:
            if (trimmed.empty()) {
                reading.error = "Enter a whole number.";
            } else if (auto number = ParseNumber<std::int32_t>(trimmed, "a whole number", reading.error)) {
                reading.value = *number;
            }
            break;
        case ZelValueKind::Boolean:
            try {
                reading.value = ZelObjects::ParseZelValue(kind, text);
            } catch (const System::Exception& refused) {
                reading.error = refused.Message();
            }
            break;
        case ZelValueKind::Point: reading.error = "A point cannot be typed into a text box."; break;
    }
    return reading;
}

TextBoxBinding::Reading TextBoxBinding::Read(ZelValueKind kind) const {
    auto box = m_textBox.lock();
    if (!box) return {std::nullopt, "The text box is gone."};
    Reading reading = Parse(box->GetText(), kind);
    if (!reading.value) return reading;
    const ShownNumberText shown = [this](double stored) { return ShownNumber(stored); };
    for (const auto& rule : m_options.rules) {
        if (auto error = rule.Check(*reading.value, shown)) return {std::nullopt, *error};
    }
    return reading;
}

bool TextBoxBinding::Shows(const ZelValue& value, ZelValueKind kind) const {
    auto box = m_textBox.lock();
    if (!box) return true;
    if (value.index() == 0) return box->GetText().empty();
    const Reading reading = Parse(box->GetText(), kind);
    return reading.value && ZelObjects::ZelValuesEqual(*reading.value, value);
}

std::string TextBoxBinding::Format(const ZelValue& value, ZelValueKind kind) const {
    const auto* stored = std::get_if<double>(&value);
    if (!stored || kind != ZelValueKind::Double) return ZelObjects::FormatZelValue(value);
    if (!std::isfinite(*stored)) return ZelObjects::FormatZelValue(value);
    const double shown = ToShown(*stored);
    // The shortest text that reads back to the very value stored, so that showing a value and
    // taking it back never moves it; plain decimals first, the exponent form only where needed.
    char text[64];
    const auto readsBack = [&] {
        const Reading reading = Parse(text, ZelValueKind::Double);
        return reading.value && ZelObjects::ZelValuesEqual(*reading.value, value);
    };
    if (std::abs(shown) < 1e15) {
        for (int decimals = 0; decimals <= 15; ++decimals) {
            std::snprintf(text, sizeof text, "%.*f", decimals, shown);
            if (readsBack()) return text;
        }
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, shown);
        if (readsBack()) return text;
    }
    std::snprintf(text, sizeof text, "%.17g", shown);
    return text;
}

void TextBoxBinding::Display(const ZelValue& value, ZelValueKind kind) {
    if (auto box = m_textBox.lock()) box->SetText(Format(value, kind));
}

void TextBoxBinding::MarkError(bool refused) {
    auto box = m_textBox.lock();
    if (!box) return;
    if (refused) {
        m_ownForeColor = box->GetForeColor();
        box->SetForeColor(Forms::Painting::Theme::ErrorText());
    } else {
        box->SetForeColor(m_ownForeColor);
    }
}

void TextBoxBinding::UnitsChanged(const Forms::ComboBox& unitsCombo) {
    if (m_options.shownIn.GetUnitsCombo().get() == &unitsCombo ||
        m_options.storedIn.GetUnitsCombo().get() == &unitsCombo)
        ShowInstance();
}

void TextBoxBinding::OnTextChanged(System::Object*, const System::EventArgs&) { ControlChanged(); }

void TextBoxBinding::OnKeyDown(System::Object*, Forms::KeyEventArgs& e) {
    if (e.GetKeyCode() == Forms::Keys::Enter && e.GetModifiers() == Forms::Keys::None) {
        if (CommitsLater()) Commit();
        ShowErrorBalloon();
        e.SetHandled(true);
    } else if (e.GetKeyCode() == Forms::Keys::Escape && (!GetError().empty() || !ShowsInstance())) {
        ShowInstance();
        e.SetHandled(true);
    }
}

void TextBoxBinding::OnLostFocus(System::Object*, const System::EventArgs&) { Settle(); }

}  // namespace Corvane::Olvenor::UI
