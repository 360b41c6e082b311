// The profile holder: the live DataGame record and its XML document under "Sudoku" in the key-value store.
#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "profile/DataGame.h"

// The record is read from the store once, when the holder is made, and written back whole by every SaveData;
// callers change DataGame's fields directly and then save.
//
// There is one holder per engine runtime, a per-runtime value: Instance() makes it (and loads it) the first time
// the runtime reads it, so another runtime (an app restart, or the next test booting its own runtime on its own
// data folder) reads its own store afresh. A current runtime is required.
class Preference {
 public:
  static Preference& Instance();

  // The store key of the document.
  std::string DATA = "Sudoku";
  ::DataGame DataGame;

  // Fills DataGame from the store; stores the defaults when nothing is stored. A stored document that can't be
  // read, or one with elements that can't be read, is kept aside under DATA + ".damaged" (one error line for the
  // document, or one for each such element) and what could be read is used and stored: the defaults for an
  // unreadable document, each unreadable element's default for the rest.
  void LoadData();
  // Writes the whole record; false when the store refused the write (the store logged it).
  bool SaveData();
  // A power-up's unit is spent in two saves, the game with the cells it filled first and the count after it,
  // and each spend is numbered: the store keeps the number of the last spend the record holds, beside it.
  static constexpr std::string_view kUnitsSpentKey = "UnitsSpent";
  // The number the next spend takes.
  static int NextSpend();
  // Saves the record, which holds the unit spent, and `serial` as its last spend, in one transaction.
  bool SaveSpend(int serial);
  // The start-up check's repair of a spend whose game was saved but whose count was not: when `serial` is newer
  // than the store's last spend, one unit of `power` goes now (none below 0), saved as SaveSpend does. False when
  // it was due and could not be saved.
  bool SettleSpend(int serial, Epower power);
  // Flips a switch field of DataGame between 1 and 0 and saves; any other value is left alone (returns false).
  bool Toggle(int& field);

  // The document of a record.
  static std::string ToXml(const ::DataGame& data);
  // A record from a document: fields whose elements are missing keep their defaults, unknown elements are
  // skipped. An element whose value can't be read leaves its field at the default, and `unreadable` gets one
  // line saying which and why. Nothing when the text isn't such a document; `error` then says why.
  static std::optional<::DataGame> FromXml(std::string_view text, std::string* error = nullptr,
                                           std::vector<std::string>* unreadable = nullptr);

  // Collects the written document in memory; its declaration names UTF-8, the encoding the store keeps.
  class Utf8StringWriter final : public pugi::xml_writer {
   public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  };

 private:
  Preference() = default;
};
