#pragma once
// Upper-casing of UTF-8 text with the full Unicode case mapping, independent
// of language: accents stay ("Réti" -> "RÉTI") and a letter may become
// several ("ß" -> "SS").
#include <string>
#include <string_view>

std::string upperCaseText(std::string_view utf8);
