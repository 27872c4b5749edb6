#pragma once

#include <string>
#include <string_view>

// The bytes in base64 (RFC 4648, standard alphabet, padded with "="): how a
// file name that is not UTF-8 travels in JSON, which carries only text.
std::string Base64(std::string_view bytes);
