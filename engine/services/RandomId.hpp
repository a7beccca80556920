#pragma once
#include <cstddef>
#include <string>

// Bytes as lower-case hex.
std::string HexText(const unsigned char* data, std::size_t size);
// Unguessable ids (transactions, push tokens, local secrets): `bytes` random bytes as hex.
std::string RandomHex(std::size_t bytes);
