#pragma once
#include <optional>
#include <string>
#include <string_view>

// Base64 of bytes: the standard alphabet with padding for files and avatars, the URL-safe one without
// padding for identity tokens.
namespace backend::base64 {

std::string Encode(std::string_view bytes);
std::optional<std::string> Decode(std::string_view text);
std::string EncodeUrl(std::string_view bytes);
std::optional<std::string> DecodeUrl(std::string_view text);

}  // namespace backend::base64
