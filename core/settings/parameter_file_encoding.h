#pragma once

#include <string>
#include <string_view>

// How a parameter file's bytes hold its text. The program writes the code
// page's bytes (Windows-1252); an editor may have saved the file as UTF-8
// with a byte-order mark, or as "Unicode", UTF-16 with one.
enum class ParameterFileEncoding { CodePage, Utf8WithBom, Utf16LittleEndian, Utf16BigEndian };

// A parameter file's text in the code page, and the encoding its bytes had.
struct DecodedParameterFile {
    ParameterFileEncoding encoding = ParameterFileEncoding::CodePage;
    std::string text;    // Windows-1252
    std::string problem; // why the bytes cannot be read as a parameter file; empty when they can
};

// Reads the bytes by their byte-order mark; bytes without one are the code
// page's. A Unicode file whose characters the code page cannot all hold, or
// that is malformed, is refused: problem names the encoding and what it holds.
DecodedParameterFile DecodeParameterFile(std::string_view bytes);

// The bytes of text (Windows-1252) in encoding, its byte-order mark first: a
// decoded file's text gives back the file's bytes.
std::string EncodeParameterFile(std::string_view text, ParameterFileEncoding encoding);
