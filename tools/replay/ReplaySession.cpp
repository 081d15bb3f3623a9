/*
 * Turns a request line into one JSON object, by clicking a control or by converting a number or
 * text. Respond takes a line without a space as "reset" or a control's name, and any other as a
 * verb with its argument. Clicks and conversions work on the same calculator_, so a conversion
 * uses the mark in force there. ConversionResponse returns an empty string for what it cannot
 * read, and Respond then answers with the error object that quotes the whole line.
 */
#include "tools/replay/ReplaySession.h"

#include <optional>

#include "core/Errors.h"
#include "core/keys/Controls.h"
#include "core/numbertext/NumberTexts.h"
#include "tools/replay/HexFloat.h"
#include "tools/replay/Json.h"

namespace dentaku::replay {

namespace {

std::string_view BoxKindName(BoxKind kind) {
  switch (kind) {
    case BoxKind::Error: return "error";
    case BoxKind::Math: return "math";
    case BoxKind::Refusal: return "refusal";
  }
  // Reached by a value that the switch does not list; the function must still return a name.
  return "error";
}

// Builds one flat JSON object, member by member, in the order written.
class JsonObject {
 public:
  JsonObject& String(std::string_view name, std::string_view value) {
    Name(name);
    AppendJsonString(text_, value);
    return *this;
  }
  JsonObject& Number(std::string_view name, double value) {
    // Quoted, because JSON numbers have no hexadecimal form and no inf or nan: 3.0 is written as
    // "0x1.8p+1".
    return String(name, HexFloatText(value));
  }
  JsonObject& Integer(std::string_view name, long long value) {
    Name(name);
    text_ += std::to_string(value);
    return *this;
  }
  JsonObject& Bool(std::string_view name, bool value) {
    Name(name);
    text_ += value ? "true" : "false";
    return *this;
  }
  // `json` is already JSON.
  JsonObject& Raw(std::string_view name, std::string_view json) {
    Name(name);
    text_ += json;
    return *this;
  }
  // Moves the text out, so the object must not be used after this call.
  std::string Done() { return std::move(text_) + '}'; }

 private:
  void Name(std::string_view name) {
    // The text starts as "{" alone, so a size of 1 means that this is the first member and takes
    // no comma.
    text_ += text_.size() > 1 ? "," : "";
    AppendJsonString(text_, name);
    text_ += ':';
  }
  std::string text_ = "{";
};

std::string UnknownRequest(std::string_view line) {
  return JsonObject().String("error", "unknown request").String("line", line).Done();
}

}  // namespace

ReplaySession::ReplaySession() { StartRun(); }

// A new calculator rather than keys that clear: no key resets Operand or the
// registers. Every run writes "." as its decimal mark until a "mark" request.
void ReplaySession::StartRun() {
  // emplace destroys the old calculator before it builds the new one, so no reference to its state
  // or texts may be kept across a reset. window_ stays the same object.
  calculator_.emplace(window_, kReplayProgramPath, NumberTexts('.'));
}

std::string ReplaySession::Respond(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) {
    if (line == "reset") {
      StartRun();
      return JsonObject().Bool("reset", true).Done();
    }
    if (const auto control = ControlFromName(line)) return ClickResponse(*control);
    return UnknownRequest(line);
  }
  // Only the first space splits the line: "value 1 2" has the argument "1 2", and "value " has an
  // empty one, which still counts as a conversion request.
  std::string response = ConversionResponse(line.substr(0, space), line.substr(space + 1));
  return response.empty() ? UnknownRequest(line) : response;
}

std::string ReplaySession::ClickResponse(Control control) {
  // ShowBox appends while Click runs, so the list must start empty to hold this click's boxes
  // alone.
  window_.boxes.clear();
  calculator_->Click(control);
  const CalcState& s = calculator_->State();

  std::string memory = "[";
  for (const std::string& text : s.EditMem) {
    if (memory.size() > 1) memory += ',';
    AppendJsonString(memory, text);
  }
  memory += ']';

  std::string boxes = "[";
  for (const MessageBox& box : window_.boxes) {
    if (boxes.size() > 1) boxes += ',';
    boxes += JsonObject()
                 .String("kind", BoxKindName(box.kind))
                 .String("caption", box.caption)
                 .String("text", box.text)
                 .Done();
  }
  boxes += ']';
  window_.boxes.clear();

  return JsonObject()
      .String("key", ControlName(control))
      .String("display", s.Edit1.view())
      .Number("accum", s.Accum)
      .Number("operand", s.Operand)
      .Number("eqResult", s.EqResult)
      .Number("repeatOperand", s.RepeatOperand)
      .Integer("pendingOp", s.PendingOp)
      .Integer("newEntry", s.NewEntry)
      .Bool("divZeroOverlay", s.ButtonErrorClrVisible)
      .Bool("brokenEntryOverlay", s.Button12Visible)
      .Raw("memory", memory)
      .Raw("boxes", boxes)
      .Done();
}

// The response to a conversion request, or the empty string when the line is
// no such request.
std::string ReplaySession::ConversionResponse(std::string_view verb, std::string_view argument) {
  const NumberTexts& texts = calculator_->Texts();
  try {
    if (verb == "mark") {
      calculator_->SetDecimalMark(argument);
      // Reads the mark back instead of echoing the argument, as the calculator may have settled on
      // another one.
      return JsonObject().String("mark", std::string(1, calculator_->Texts().Mark())).Done();
    }
    if (verb == "general") {
      const auto x = ParseHexFloat(argument);
      if (!x) return {};
      return JsonObject().String("text", texts.GeneralText(*x)).Done();
    }
    if (verb == "pattern") {
      const auto x = ParseExtendedPattern(argument);
      if (!x) return {};
      return JsonObject().String("text", texts.PatternText(*x)).Done();
    }
    if (verb == "value") {
      return JsonObject().Number("value", texts.TextValue(argument)).Done();
    }
    if (verb == "product") {
      // X ends at the second space; the text is everything after it.
      const std::size_t space = argument.find(' ');
      // "product 0x1p+0" ends here as an unknown request, while the same line with a space at its
      // end goes on with an empty text.
      if (space == std::string_view::npos) return {};
      const auto x = ParseHexFloat(argument.substr(0, space));
      if (!x) return {};
      return JsonObject().String("text", texts.TextProduct(argument.substr(space + 1), *x)).Done();
    }
  } catch (const Exception& error) {
    // A core Exception becomes an ordinary answer, so a failed conversion does not end the
    // session; other exception types pass through to the caller.
    return JsonObject()
        .String("error", error.ClassName())
        .String("message", error.Message())
        .Done();
  }
  return {};
}

}  // namespace dentaku::replay
