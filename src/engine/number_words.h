#pragma once
// Numbers in words, as a language writes and says them, from that language's rules in
// assets/lang/<code>.numbers.json: the words for 0 to 99 and for the hundreds, each in the
// forms the language needs (counted on its own, or agreeing with a masculine or a feminine
// noun; a shorter form where more follows, as "deux cent un" beside "deux cents"), the
// words for thousand and million and how they join the rest ("and", "e"), and what an amount
// of money says around its numbers ("un million d'euros", "un euro e cinquanta"). Adding a
// language is one more such file: nothing here knows any language.
//
// Every word is also a clip of the voice: its id ("number.21.f") names the clip
// voice/<code>/<id>.ogg, and vocabulary() lists them all for the voice tool.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A number counted on its own ("uno", "eins"), or before a noun of that gender ("un euro",
// "una libra", "eine Rupie").
enum class NumberForm { Count, Masculine, Feminine };

struct NumberWord {
  std::string clip;  // the voice clip's id
  std::string text;  // as written here, after `join`
  std::string join;  // what stands before it in writing: " ", "-", " and ", "" (one word)
};

class NumberWords {
 public:
  static constexpr long long kMax = 999'999'999;

  // Reads one language's rules; false, with the reason in `error`, where the file is missing
  // or not such rules (a word missing, a form with no masculine).
  bool read(const std::filesystem::path& file, std::string& error);
  bool loaded() const { return loaded_; }

  // The words of `n` (0..kMax), in order; empty outside that range or before read().
  std::vector<NumberWord> words(long long n, NumberForm form = NumberForm::Count) const;
  // `n` written out ("vingt et un", "zweitausenddreihundert"); empty where words() is.
  std::string written(long long n, NumberForm form = NumberForm::Count) const;
  // The clips that say `n`.
  std::vector<std::string> clips(long long n, NumberForm form = NumberForm::Count) const;

  // Whether a noun counted by `n` takes its singular ("1 euro", and "0 euro" in French).
  bool singular(long long n) const;
  // Whether a noun after `n` needs the language's "of" ("un million d'euros").
  bool needsOf(long long n) const;
  // A noun with the language's "of" before it ("d'euros", "de dólares"); the noun itself
  // where the language has none ("one million euros").
  std::string withOf(const std::string& noun) const;
  // The word said between the main unit and the minor one ("un euro e cinquanta"), if any.
  const std::optional<NumberWord>& minorJoin() const { return minorJoin_; }

  // Every word these rules can say, by clip id.
  std::map<std::string, std::string> vocabulary() const;

 private:
  struct Entry {
    std::string clip;                          // the id of the masculine form
    std::map<std::string, std::string> forms;  // "m" always; "f", "count", "mult" where they differ
    std::string joined;                        // written as the end of a longer word ("tré")
    std::shared_ptr<Entry> more;               // where more follows ("deux cent", "ciento")
  };
  struct Scale {
    long long value = 0;
    Entry one, many;
    std::string join = " ", then = " ";
    std::string form = "m";  // the form of its multiplier; "noun": the counted noun's
    std::string unitsForm;   // the form of the multiplier's last two digits, where it differs
    bool final = true;       // false: the multiplier takes its "more" form ("deux cent mille")
  };
  void group(long long g, const std::string& form, const std::string& unitsForm, bool more,
             std::string join, std::vector<NumberWord>& out) const;
  NumberWord pick(const Entry& e, const std::string& form, bool more, std::string join,
                  bool first) const;

  bool loaded_ = false;
  std::vector<Entry> below100_, hundreds_;  // hundreds_[h] for h * 100, [0] unused
  std::string hundredJoin_ = " ";
  std::vector<Scale> scales_;  // largest first
  std::string andText_;        // between a scale word and a small rest ("two thousand and five")
  long long andBelow_ = 0, andRound_ = 0;
  std::string elideEnd_, elideStart_;             // "cento" + "otto" -> "centotto"
  std::map<std::string, std::string> continued_;  // "ventitré" + "mila" -> "ventitremila"
  std::vector<long long> singular_{1};
  std::string of_, ofElided_, ofVowels_;
  std::optional<NumberWord> minorJoin_;
};

}  // namespace eng
