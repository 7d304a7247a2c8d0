// The one reader of numbers in the files this program reads (input and hand-over files, product
// files, annexes, record files, the force-picking result, the text import).
//
// A number stands in those files the way printf's decimal conversions write it: an optional sign,
// decimal digits with at most one point, and a power of ten only where the file's format writes
// one. Everything else the C library would also take for a number is refused: a hexadecimal
// token ("0x10" is 16 to strtod, so one damaged byte of "0.10" designs a force 160 times as
// large), "inf", "nan", a decimal comma, white space, a number cut by another character. Digits
// after a leading 0 are decimal ("010" is 10): no file of the program writes octal.
//
// The value of a number is the double nearest to it, bit for bit the value strtod gives. A token of
// more than 400 bytes is no number of any file ("%f" writes the largest double in 317).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// How a file writes its fractional numbers.
enum class DecimalForm {
    Fixed,        // "%f", "%.2f", "%lf": [+-]digits[.digits], digits on at least one side
    WithExponent, // "%g", "%.17g", or a format read back with "%lf" from other programs: as
                  // Fixed, optionally followed by (e|E)[+-]digits
};

enum class DecimalRead {
    Number,     // taken
    NotDecimal, // not of the form
    OutOfRange, // of the form, but beyond the range of double (or of int)
};

// The value of the whole token.
DecimalRead read_decimal(std::string_view token, DecimalForm form, double* value);
// A whole token [+-]digits within the range of int.
DecimalRead read_decimal_int(std::string_view token, int* value);

// The same as bool: true when taken.
inline bool decimal_value(std::string_view token, DecimalForm form, double* value) {
    return read_decimal(token, form, value) == DecimalRead::Number;
}
inline bool decimal_int_value(std::string_view token, int* value) {
    return read_decimal_int(token, value) == DecimalRead::Number;
}

// A whole token "0x" or "0X" followed by 1 to 8 hexadecimal digits, as "0x%x" writes an int
// through its unsigned bits ("0xffffffff" is -1). Only for the fields whose format writes them so
// (the type of an exchange object, the flags of a print list): everywhere else a hexadecimal
// token is no number.
bool hex_int_value(std::string_view token, int* value);

// Why a token was refused, for a message after the quoted token: " ist keine Dezimalzahl",
// " ist keine ganze Zahl" or " liegt außerhalb des Zahlbereichs" (code page 437). Empty for
// DecimalRead::Number.
std::string decimal_refusal(DecimalRead result, bool whole_number);

// A damaged piece of a file for a message: at most 24 bytes, control bytes shown as '?', "..."
// after a piece that was cut.
std::string quoted_token(std::string_view token);

// The next number of a stream, where fscanf(" %lf") or fscanf(" %d") would look for it: white
// space is passed over, then the token is the run of letters, digits, signs, points and commas
// that follows (so that "0x10", "nan" or "12,57" is refused whole instead of read in part), at
// most 64 bytes. The byte after the token stays in the stream. False when the token is refused
// or the stream ends first; *token (when given) receives what was read.
bool scan_decimal(std::FILE* file, DecimalForm form, double* value, std::string* token = nullptr);
bool scan_decimal_int(std::FILE* file, int* value, std::string* token = nullptr);
