/*
 * Returns what the reader sees; with richText off, tags remain as characters.
 */
#include "engine/ui/Text.hpp"

#include "engine/ui/RichText.hpp"

std::string Text::parsedText() const {
  return richText ? RichText::Plain(text) : text;
}
