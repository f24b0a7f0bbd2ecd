#pragma once
// The child's money: the account at the cash machine, the purse they carry to the vending
// machines and the savings jar, one of each per currency. None of the three is stored as a
// number: the stored value is the record of every change (a payout, a purchase, a wage, a
// top-up ...), each with an id of its own, and the three are what the record adds up to. So
// two copies of the game merge their records without losing or doubling a coin, and a change
// is one write: a kill before it leaves the money as it was, a kill after it leaves it done.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Settings;
class Log;
}  // namespace eng

namespace money {

using Amount = std::int64_t;  // in the currency's minor unit

enum class Change : char {
  open = 'o',        // the account's first balance
  withdrawal = 'w',  // account to purse
  bill = 'b',        // paid from the account
  transfer = 't',    // sent from the account
  purchase = 'p',    // paid from the purse (the change already taken off)
  wage = 'g',        // servicing the cash machine, into the account
  topUp = 'u',       // a grown-up's gift, into the account
  save = 's',        // purse to savings jar
  goal = 'j',        // the jar spent on its big toy
  // What the record's older changes added up to, once folded together (written by the
  // ledger itself, never recorded by the game): each may be 0.
  carriedAccount = 'A',
  carriedPurse = 'P',
  carriedJar = 'J',
};

struct Entry {
  std::string id;
  Change kind = Change::open;
  Amount amount = 0;
  long long day = 0;  // days since 1970-01-01
};

struct Balances {
  Amount account = 0, purse = 0, jar = 0;
  bool opened = false;
  std::vector<Entry> history;  // the changes that count, oldest first
};

// How much of a currency a child could ever hold: no balance goes above this.
struct Limits {
  Amount bound = 0;
};

// What a stored record adds up to. Changes are applied in the record's order; one that would
// take a balance below zero or above the bound does not count (two copies that spent the same
// coin at once spend it once). Where older changes were folded into carried balances up to a
// day, those come first and the changes before that day are in them (a copy merged in that
// still has them does not count them twice). `damaged` lists the entries that cannot be a change
// the game made: unreadable, an unknown kind, an amount outside what a child could have.
Balances replay(const std::string& record, const Limits& limits,
                std::vector<std::string>* damaged = nullptr);

// The stored record of one currency, key "ledger.<code>".
class Ledger {
 public:
  Ledger(eng::Settings& settings, eng::Log& log, std::string code, Limits limits);

  // Reads the record; a damaged one is kept aside beside the settings, with one log line,
  // and the good changes are written back.
  Balances balances();
  // Adds a change; false (and nothing written) when it would not count. An empty id gets a
  // new one; a change with a fixed id (one wage a day) counts once however often it is made.
  bool record(Change kind, Amount amount, long long day, std::string id = "");
  // A new round of the record: everything before it is gone, in every copy.
  void clear();

  // The record grows by a change each time; past kFoldAt changes, those older than kKeepDays
  // are folded into three carried balances. A copy that has been away for longer than that
  // with changes of its own before then would lose them in a merge, so the days kept are
  // many more than two tabs or two copies in use stay apart.
  static constexpr std::size_t kFoldAt = 400;
  static constexpr long long kKeepDays = 30;

  const std::string& key() const { return key_; }
  static std::string newId();

 private:
  // The stored record with its changes older than kKeepDays folded, once it is long.
  std::string fold(const std::string& stored, long long today) const;

  eng::Settings& settings_;
  eng::Log& log_;
  std::string code_, key_;
  Limits limits_;
};

// The record's keys in the settings, one per currency that has one.
std::vector<std::string> ledgerKeys(const eng::Settings& settings);

}  // namespace money
