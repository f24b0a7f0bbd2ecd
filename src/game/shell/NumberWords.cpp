#include "game/shell/NumberWords.h"

#include <array>

namespace shell {

namespace {

using Ten = std::array<const char*, 10>;

// Each language: the words for 10..19, the tens 20..90 (index 2..9), the units 1..9 as they
// join a ten, and how they join.

// A ten, then its unit after `join` ("fifty-three", "cincuenta y tres").
std::string tenAndUnit(const Ten& tens, const Ten& units, int n, const char* join) {
  std::string w = tens[n / 10];
  if (n % 10) w += std::string(join) + units[n % 10];
  return w;
}

std::string english(int n) {
  static const Ten teens = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                            "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const Ten tens = {"",      "",      "twenty",  "thirty", "forty",
                           "fifty", "sixty", "seventy", "eighty", "ninety"};
  static const Ten units = {"",     "one", "two",   "three", "four",
                            "five", "six", "seven", "eight", "nine"};
  if (n < 20) return teens[n - 10];
  return tenAndUnit(tens, units, n, "-");
}

std::string spanish(int n) {
  static const Ten teens = {"diez",   "once",      "doce",       "trece",     "catorce",
                            "quince", "dieciséis", "diecisiete", "dieciocho", "diecinueve"};
  static const Ten twenties = {"veinte",       "veintiuno",   "veintidós",  "veintitrés",
                               "veinticuatro", "veinticinco", "veintiséis", "veintisiete",
                               "veintiocho",   "veintinueve"};
  static const Ten tens = {"",          "",        "",        "treinta", "cuarenta",
                           "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
  static const Ten units = {"",      "uno",  "dos",   "tres", "cuatro",
                            "cinco", "seis", "siete", "ocho", "nueve"};
  if (n < 20) return teens[n - 10];
  if (n < 30) return twenties[n - 20];
  return tenAndUnit(tens, units, n, " y ");
}

std::string french(int n) {
  static const Ten teens = {"dix",    "onze",  "douze",    "treize",   "quatorze",
                            "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
  static const Ten tens = {"",          "",         "vingt",    "trente",       "quarante",
                           "cinquante", "soixante", "soixante", "quatre-vingt", "quatre-vingt"};
  static const Ten units = {"",     "un",  "deux", "trois", "quatre",
                            "cinq", "six", "sept", "huit",  "neuf"};
  if (n < 20) return teens[n - 10];
  int t = n / 10, u = n % 10;
  // Seventy and ninety count on from sixty and eighty with the teens.
  if (t == 7 || t == 9) {
    std::string rest = teens[u];
    if (t == 7 && u == 1) return "soixante et onze";
    return std::string(tens[t]) + "-" + rest;
  }
  if (u == 0) return t == 8 ? "quatre-vingts" : tens[t];
  if (u == 1 && t != 8) return std::string(tens[t]) + " et un";
  return std::string(tens[t]) + "-" + units[u];
}

std::string german(int n) {
  static const Ten teens = {"zehn",     "elf",      "zwölf",    "dreizehn", "vierzehn",
                            "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
  static const Ten tens = {"",        "",        "zwanzig", "dreißig", "vierzig",
                           "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};
  static const Ten units = {"",     "ein",   "zwei",   "drei", "vier",
                            "fünf", "sechs", "sieben", "acht", "neun"};
  if (n < 20) return teens[n - 10];
  if (n % 10 == 0) return tens[n / 10];
  return std::string(units[n % 10]) + "und" + tens[n / 10];
}

std::string portuguese(int n) {
  static const Ten teens = {"dez",    "onze",      "doze",      "treze",   "catorze",
                            "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
  static const Ten tens = {"",          "",         "vinte",   "trinta",  "quarenta",
                           "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
  static const Ten units = {"",      "um",   "dois", "três", "quatro",
                            "cinco", "seis", "sete", "oito", "nove"};
  if (n < 20) return teens[n - 10];
  return tenAndUnit(tens, units, n, " e ");
}

std::string italian(int n) {
  static const Ten teens = {"dieci",    "undici", "dodici",      "tredici",  "quattordici",
                            "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
  static const Ten tens = {"",          "",         "venti",    "trenta",  "quaranta",
                           "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
  static const Ten units = {"",       "uno", "due",   "tre",  "quattro",
                            "cinque", "sei", "sette", "otto", "nove"};
  if (n < 20) return teens[n - 10];
  std::string ten = tens[n / 10];
  int u = n % 10;
  if (u == 0) return ten;
  // The ten drops its last vowel before "uno" and "otto"; a final "tre" takes its accent.
  if (u == 1 || u == 8) ten.pop_back();
  if (u == 3) return ten + "tré";
  return ten + units[u];
}

}  // namespace

std::string numberInWords(int n, const std::string& lang) {
  if (n < 10 || n > 99) return {};
  if (lang == "es") return spanish(n);
  if (lang == "fr") return french(n);
  if (lang == "de") return german(n);
  if (lang == "pt") return portuguese(n);
  if (lang == "it") return italian(n);
  return english(n);
}

}  // namespace shell
