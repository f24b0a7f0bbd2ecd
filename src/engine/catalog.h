#pragma once
// The message catalog: every word the game shows (or says) comes from one file per language,
// assets/lang/<code>.json, by message id. The files are i18next-style JSON: nested objects
// whose keys join with "." into the id, and "{{name}}" placeholders for the values that stay
// digits (the PIN, amounts, account numbers).
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Log;

// Placeholder values of one message, by placeholder name.
using TextArgs = std::vector<std::pair<std::string, std::string>>;

class Catalog {
 public:
  static constexpr const char* kFallback = "en";
  // The languages of a folder of catalogs: one for each <code>.json (a code of two or three
  // small letters; "fr.notes.json" and the like are not catalogs), English first, then by code.
  // A language is data: its file in the folder is all the game needs to offer it.
  static std::vector<std::string> languagesIn(const std::filesystem::path& langDir);

  Catalog(std::filesystem::path langDir, Log& log);

  // The languages this game ships (those of its folder).
  const std::vector<std::string>& languages() const { return languages_; }
  bool known(const std::string& code) const;

  // Switches to a shipped language; anything else keeps English and says so in one line.
  void setLanguage(const std::string& code);
  const std::string& language() const { return language_; }
  // The CLDR plural category of a whole number in a language ("one", "other", ...); the
  // engine fills it from the platform's number library.
  std::function<std::string(const std::string& language, long long n)> pluralOf;

  // The text of `id` in the current language; the English one (and one log line naming the
  // id) where the language lacks it; the id itself where English lacks it too.
  std::string text(const std::string& id) const;
  // A message with plural forms ("gate.wait_one", "gate.wait_other": CLDR's categories, as
  // i18next writes them) takes the form for the value of its "count" placeholder.
  std::string text(const std::string& id, const TextArgs& args) const;
  // The raw entry of one language, or null (for tests and the voice).
  const std::string* find(const std::string& code, const std::string& id) const;
  bool has(const std::string& id) const { return find(kFallback, id) != nullptr; }

  // Every message of one language, loaded on first use.
  const std::map<std::string, std::string>& messages(const std::string& code) const;

 private:
  std::filesystem::path dir_;
  Log& log_;
  std::vector<std::string> languages_;
  std::string language_ = kFallback;
  mutable std::map<std::string, std::map<std::string, std::string>> loaded_;
  mutable std::set<std::string> reported_;
};

// Reads one catalog file into id -> text (nested objects joined with "."). Returns false and
// says why in `error` when the file is missing or is not such a catalog.
bool readCatalog(const std::filesystem::path& file, std::map<std::string, std::string>& out,
                 std::string& error);

// Fills "{{name}}" placeholders; unknown ones stay as they are.
std::string fillPlaceholders(const std::string& text, const TextArgs& args);
// The placeholder names of a text, in order of appearance.
std::vector<std::string> placeholdersOf(const std::string& text);

// The language the game speaks: a language given on the command line, else the stored
// setting "lang", else the first of the system's preferred locales ("pt-BR", "de_DE.UTF-8",
// "fr") that the game ships (`shipped`), else English. An unknown command-line or stored code gives
// English and one log line. Every front end hands its list of preferred locales to this one
// place (the desktop from SDL_GetPreferredLocales, the browser from navigator.languages).
std::string chooseLanguage(const std::string& commandLine, const std::string& stored,
                           const std::vector<std::string>& preferredLocales,
                           const std::vector<std::string>& shipped, Log& log);
// "pt-BR" -> "pt", "de_DE.UTF-8" -> "de", "C" -> "".
std::string languageOfLocale(const std::string& locale);

}  // namespace eng
