#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

class Graphic;
class Text;

// A field the player types into once tapped. What he types is shown as typed: it reaches the
// text component escaped, so it cannot bring rich-text tags with it.
class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, Alphanumeric };

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0 for none (counted in characters, not bytes)
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;  // shown while the field is empty
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  bool isFocused() const { return focused_; }

  // Typing while focused (the event system routes the keyboard here).
  void Type(std::string_view utf8);
  void Backspace();
  void Submit();

  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect() override;
  void Awake() override { Refresh(); }

 private:
  bool Accepts(char c, std::size_t position) const;
  void Refresh();
  std::string text_;
  bool focused_ = false;
};
