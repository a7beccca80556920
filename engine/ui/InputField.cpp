/*
 * Keeps the typed text as UTF-8 bytes and edits it only at the end. Clicking focuses the field and
 * selects it in the event system; losing the selection ends the edit through OnDeselect. Type and
 * SetText filter each byte through Accepts, and each change ends in Refresh, which updates the
 * visible text and the placeholder.
 */
#include "engine/ui/InputField.hpp"

#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per
// character.
std::size_t CountCharacters(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

// The position is the length of the text accepted so far, so for an integer field "a-5" becomes
// "-5": the dropped letter leaves the minus at position 0.
bool InputField::Accepts(char c, std::size_t position) const {
  const auto u = static_cast<unsigned char>(c);
  if (u < 0x20 && u != '\t') return false;  // no control characters
  switch (contentType) {
    case ContentType::IntegerNumber:
      return std::isdigit(u) || (c == '-' && position == 0);
    case ContentType::Alphanumeric:
      return std::isalnum(u);
    case ContentType::Standard:
      return true;
  }
  return true;
}

// Replaces the text whether or not the field is focused, and does not raise onValueChanged.
void InputField::SetText(std::string_view text) {
  text_.clear();
  for (char c : text) {
    if (!Accepts(c, text_.size())) continue;
    // Tested only where a character starts, so the remaining bytes of the last character allowed
    // still get in.
    if (characterLimit > 0 && (static_cast<unsigned char>(c) & 0xC0) != 0x80 &&
        CountCharacters(text_) >= static_cast<std::size_t>(characterLimit))
      break;
    text_ += c;
  }
  Refresh();
}

void InputField::Type(std::string_view utf8) {
  if (!focused_ || !IsInteractable()) return;
  const std::string before = text_;
  for (char c : utf8) {
    if (!Accepts(c, text_.size())) continue;
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && characterLimit > 0 && CountCharacters(text_) >= static_cast<std::size_t>(characterLimit))
      break;
    text_ += c;
  }
  // A character cut off half way would leave broken UTF-8.
  while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0xC0) text_.pop_back();
  if (text_ == before) return;
  Refresh();
  onValueChanged.Invoke(text_);
}

// Removes one whole character: first its continuation bytes, then its leading byte, so a two-byte
// letter goes in one step.
void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
  if (!text_.empty()) text_.pop_back();
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::Submit() {
  if (!focused_) return;
  if (EventSystem* events = EventSystem::Current(); events && events->selected() == &gameObject())
    events->SetSelected(nullptr);  // ends the edit through OnDeselect
  else
    OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  focused_ = true;
  if (EventSystem* events = EventSystem::Current()) events->SetSelected(&gameObject());
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before the listeners run, so a Submit from inside one returns at once and onEndEdit is
  // not raised twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->text = t->richText ? RichText::Escape(text_) : text_;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}
