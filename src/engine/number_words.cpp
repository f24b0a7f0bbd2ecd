#include "engine/number_words.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace eng {

namespace {

using nlohmann::json;

const char* formName(NumberForm f) {
  switch (f) {
    case NumberForm::Masculine:
      return "m";
    case NumberForm::Feminine:
      return "f";
    default:
      return "count";
  }
}

// Every rule the file gets wrong is one clear reason, thrown up to read().
[[noreturn]] void bad(const std::string& what) { throw std::runtime_error(what); }

std::string text(const json& j, const std::string& where) {
  if (!j.is_string() || j.get<std::string>().empty()) bad(where + " is no word");
  return j.get<std::string>();
}

bool endsWith(const std::string& s, const std::string& end) {
  return !end.empty() && s.size() >= end.size() &&
         s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

template <class Entry>
static Entry readEntry(const json& j, const std::string& clip, const std::string& where) {
  Entry e;
  e.clip = clip;
  if (j.is_string()) {
    e.forms["m"] = text(j, where);
    return e;
  }
  if (!j.is_object()) bad(where + " is neither a word nor its forms");
  for (const auto& [key, value] : j.items()) {
    if (key == "more")
      e.more = std::make_shared<Entry>(readEntry<Entry>(value, clip + ".more", where + ".more"));
    else if (key == "joined")
      e.joined = text(value, where + ".joined");
    else
      e.forms[key] = text(value, where + "." + key);
  }
  if (!e.forms.count("m")) bad(where + " has no masculine form \"m\"");
  return e;
}

bool NumberWords::read(const std::filesystem::path& file, std::string& error) {
  loaded_ = false;
  std::ifstream in(file);
  if (!in) {
    error = file.string() + " is missing";
    return false;
  }
  json j = json::parse(in, nullptr, false);
  if (!j.is_object()) {
    error = file.string() + " is not JSON";
    return false;
  }
  try {
    below100_.clear();
    hundreds_.assign(1, Entry{});
    scales_.clear();
    const json& small = j.at("below100");
    for (int n = 0; n < 100; ++n) {
      auto key = std::to_string(n);
      if (!small.contains(key)) bad("below100 lacks " + key);
      below100_.push_back(readEntry<Entry>(small[key], "number." + key, "below100." + key));
    }
    const json& hundreds = j.at("hundreds");
    for (int h = 1; h <= 9; ++h) {
      auto key = std::to_string(h);
      if (!hundreds.contains(key)) bad("hundreds lacks " + key);
      hundreds_.push_back(
          readEntry<Entry>(hundreds[key], "number." + std::to_string(h * 100), "hundreds." + key));
    }
    hundredJoin_ = j.value("hundredJoin", " ");
    for (const json& s : j.at("scales")) {
      Scale scale;
      scale.value = s.at("value").get<long long>();
      if (scale.value != 1000 && scale.value != 1'000'000)
        bad("a scale is neither 1000 nor 1000000");
      auto id = "number." + std::to_string(scale.value);
      scale.one = readEntry<Entry>(s.at("one"), id, id + ".one");
      scale.many = readEntry<Entry>(s.at("many"), id + ".many", id + ".many");
      // "mille" and "mille": one clip says both.
      if (scale.many.forms == scale.one.forms) scale.many.clip = id;
      scale.join = s.value("join", " ");
      scale.then = s.value("then", " ");
      scale.form = s.value("form", "m");
      scale.unitsForm = s.value("unitsForm", "");
      scale.final = s.value("final", true);
      scales_.push_back(std::move(scale));
    }
    std::sort(scales_.begin(), scales_.end(),
              [](const Scale& a, const Scale& b) { return a.value > b.value; });
    if (j.contains("scaleAnd")) {
      const json& a = j["scaleAnd"];
      andText_ = a.at("text").get<std::string>();
      andBelow_ = a.value("below", 0LL);
      andRound_ = a.value("round", 0LL);
    }
    if (j.contains("elide")) {
      elideEnd_ = j["elide"].at("end").get<std::string>();
      elideStart_ = j["elide"].at("start").get<std::string>();
    }
    continued_.clear();
    if (j.contains("continued"))
      for (const auto& [end, within] : j["continued"].items())
        continued_[end] = text(within, "continued." + end);
    const json& amount = j.value("amount", json::object());
    singular_ = amount.value("one", std::vector<long long>{1});
    of_.clear();
    ofElided_.clear();
    ofVowels_.clear();
    if (amount.contains("of")) {
      of_ = text(amount["of"].at("text"), "amount.of.text");
      ofElided_ = amount["of"].value("elided", "");
      ofVowels_ = amount["of"].value("vowels", "");
    }
    minorJoin_.reset();
    if (amount.contains("minorJoin"))
      minorJoin_ = NumberWord{"number.and", text(amount["minorJoin"], "amount.minorJoin"), " "};
  } catch (const std::exception& e) {
    error = file.string() + ": " + e.what();
    return false;
  }
  loaded_ = true;
  return true;
}

NumberWord NumberWords::pick(const Entry& e, const std::string& form, bool more, std::string join,
                             bool first) const {
  const Entry& use = more && e.more ? *e.more : e;
  const std::string key = use.forms.count(form) ? form : "m";
  NumberWord w{use.clip + (key == "m" ? "" : "." + key), use.forms.at(key), std::move(join)};
  // The end of a longer word may be written otherwise ("ventitré", "centotré").
  if (!first && w.join.empty() && !use.joined.empty() && key == "m") w.text = use.joined;
  return w;
}

// One group of three digits (1..999).
void NumberWords::group(long long g, const std::string& form, const std::string& unitsForm,
                        bool more, std::string join, std::vector<NumberWord>& out) const {
  const long long h = g / 100, rest = g % 100;
  if (h) {
    out.push_back(pick(hundreds_[h], form, rest > 0 || more, join, out.empty()));
    join = hundredJoin_;
  }
  if (rest) out.push_back(pick(below100_[rest], unitsForm, more, join, out.empty()));
}

std::vector<NumberWord> NumberWords::words(long long n, NumberForm nounForm) const {
  std::vector<NumberWord> out;
  if (!loaded_ || n < 0 || n > kMax) return out;
  const std::string form = formName(nounForm);
  if (n == 0) {
    out.push_back(pick(below100_[0], form, false, "", true));
    return out;
  }
  std::string join;
  for (const Scale& s : scales_) {
    const long long q = n / s.value, r = n % s.value;
    if (!q) continue;
    if (q == 1) {
      out.push_back(pick(s.one, "m", false, join, out.empty()));
    } else {
      // The multiplier agrees with the counted noun where the language says so ("doscientas
      // mil libras"); counted on its own, it is the masculine ("veintiún mil").
      std::string f = s.form != "noun" ? s.form : nounForm == NumberForm::Count ? "m" : form;
      group(q, f, s.unitsForm.empty() ? f : s.unitsForm, !s.final, join, out);
      out.push_back(pick(s.many, "m", false, s.join, false));
    }
    const bool small = r < andBelow_ || (andRound_ && r < 1000 && r % andRound_ == 0);
    join = !andText_.empty() && r > 0 && small ? andText_ : s.then;
    n = r;
    if (!n) return out;
  }
  group(n, form, form, false, join, out);
  return out;
}

std::string NumberWords::written(long long n, NumberForm form) const {
  std::string out;
  for (const NumberWord& w : words(n, form)) {
    if (w.join.empty()) {
      // Within one word a doubled vowel goes ("cento" + "otto" is "centotto"), and an ending
      // written only at a word's end changes ("ventitré" + "mila" is "ventitremila").
      if (!elideStart_.empty() && endsWith(out, elideEnd_) && w.text.rfind(elideStart_, 0) == 0)
        out.resize(out.size() - elideEnd_.size());
      for (const auto& [end, within] : continued_)
        if (endsWith(out, end)) out.replace(out.size() - end.size(), end.size(), within);
    }
    out += w.join + w.text;
  }
  return out;
}

std::vector<std::string> NumberWords::clips(long long n, NumberForm form) const {
  std::vector<std::string> out;
  for (NumberWord& w : words(n, form)) out.push_back(std::move(w.clip));
  return out;
}

bool NumberWords::singular(long long n) const {
  return std::find(singular_.begin(), singular_.end(), n) != singular_.end();
}

bool NumberWords::needsOf(long long n) const { return !of_.empty() && n > 0 && n % 1'000'000 == 0; }

std::string NumberWords::withOf(const std::string& noun) const {
  if (of_.empty()) return noun;
  if (!ofElided_.empty()) {
    // The vowels are UTF-8: compare the noun's first letter, however many bytes it takes.
    size_t len = noun.empty() ? 0 : 1;
    while (len < noun.size() && (static_cast<unsigned char>(noun[len]) & 0xC0) == 0x80) ++len;
    if (len && ofVowels_.find(noun.substr(0, len)) != std::string::npos) return ofElided_ + noun;
  }
  return of_ + " " + noun;
}

std::map<std::string, std::string> NumberWords::vocabulary() const {
  std::map<std::string, std::string> out;
  auto add = [&out](const Entry& e, auto& self) -> void {
    for (const auto& [key, text] : e.forms) out[e.clip + (key == "m" ? "" : "." + key)] = text;
    if (e.more) self(*e.more, self);
  };
  for (const Entry& e : below100_) add(e, add);
  for (size_t h = 1; h < hundreds_.size(); ++h) add(hundreds_[h], add);
  for (const Scale& s : scales_) {
    add(s.one, add);
    add(s.many, add);
  }
  if (minorJoin_) out[minorJoin_->clip] = minorJoin_->text;
  return out;
}

}  // namespace eng
