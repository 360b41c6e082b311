// The profile document's writer and reader, and the holder's load and save.
#include "profile/Preference.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <vector>

#include "common/SpentUnits.h"
#include "common/Text.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/PerRuntime.h"

namespace {

// This runtime's profile, made and loaded on its first read.
engine::PerRuntime<std::shared_ptr<Preference>> held;

// The level library's start-up check settles a spend it finds in a saved game.
class Ledger final : public SpentUnits {
 public:
  bool Settle(int serial, int power) override {
    if (power < 0 || power >= static_cast<int>(kPowerKinds)) return true;
    return Preference::Instance().SettleSpend(serial, static_cast<Epower>(power));
  }
};

const Outlet<SpentUnits>::Provider kLedgerOutlet([]() -> SpentUnits* {
  static Ledger ledger;
  return &ledger;
});

// Reads an element's text as a decimal integer, with the optional "+" that XML integers may carry; false
// (with a reason) when it isn't one.
bool ReadInt(const pugi::xml_node& element, int& out, std::string& error) {
  std::string_view text = Trim(element.text().get());
  // std::from_chars doesn't accept a leading plus, so "+5" is read as "5". "+-5" and a lone "+"
  // keep theirs and are rejected below.
  std::string_view digits = text.size() > 1 && text.front() == '+' && text[1] != '-' ? text.substr(1) : text;
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses trailing text such as "12abc", and ec catches numbers outside int. In
  // both cases out keeps its earlier value.
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) {
    error = std::string("element ") + element.name() + " holds '" + element.text().get() + "', not an integer";
    return false;
  }
  out = value;
  return true;
}

bool ReadPower(const pugi::xml_node& element, Epower& out, std::string& error) {
  std::string_view text = Trim(element.text().get());
  for (Epower e : {Epower::HintCount, Epower::MagicWandCount, Epower::MagicFeatherCount})
    if (ToString(e) == text) {
      out = e;
      return true;
    }
  error = std::string("element epower holds '") + element.text().get() + "', not a power";
  return false;
}

// Each listed entry lands at the index of its own power, whatever the list's length or order, so that the
// readers' powerData[e] always finds power e; powers the list leaves out keep their default count. An entry whose
// power can't be read says nothing about any power and is skipped; a count that can't be read keeps its default.
void ReadPowers(const pugi::xml_node& list, std::array<PowerData, kPowerKinds>& powers,
                std::vector<std::string>& unreadable) {
  for (pugi::xml_node entry : list.children("PowerData")) {
    Epower power = Epower::HintCount;
    std::string why;
    if (pugi::xml_node e = entry.child("epower"); e && !ReadPower(e, power, why)) {
      unreadable.push_back(std::move(why));
      continue;
    }
    PowerData& slot = powers[static_cast<std::size_t>(power)];
    slot.epower = power;
    if (pugi::xml_node c = entry.child("powerCount"); c && !ReadInt(c, slot.powerCount, why))
      unreadable.push_back(std::move(why));
    // A hand-edited negative count owns nothing.
    slot.powerCount = std::max(slot.powerCount, 0);
  }
}

void AddInt(pugi::xml_node& parent, const char* name, int value) { parent.append_child(name).text().set(value); }

void AddText(pugi::xml_node& parent, const char* name, const std::string& value) {
  parent.append_child(name).text().set(value.c_str());
}

}  // namespace

Preference& Preference::Instance() {
  if (Preference* current = held->get()) return *current;
  // Held before it loads, so that a read during the loading finds this one rather than making another.
  auto* made = new Preference();
  held = std::shared_ptr<Preference>(made);
  made->LoadData();
  return *made;
}

void Preference::LoadData() {
  if (!engine::Prefs::HasKey(DATA)) {
    SaveData();
    return;
  }
  // The bytes as stored, whatever type the row claims: a row that isn't text must be kept aside as it is.
  std::string text = engine::Prefs::GetStored(DATA).value_or("");
  std::string error;
  std::vector<std::string> unreadable;
  std::optional<::DataGame> loaded = FromXml(text, &error, &unreadable);
  if (loaded && unreadable.empty()) {
    DataGame = *loaded;
    return;
  }
  // An unreadable profile, or part of one, must neither stop the game nor vanish: keep its text where a later
  // version or a support request can still reach it, then go on from what could be read.
  std::string aside = DATA + ".damaged";
  for (int n = 1; engine::Prefs::HasKey(aside); ++n) aside = DATA + ".damaged." + std::to_string(n);
  DataGame = loaded.value_or(::DataGame{});
  const bool keptAside = engine::Prefs::SetString(aside, text);
  if (!loaded) {
    engine::Log::Error("Profile \"" + DATA + "\" can't be read (" + error +
                       (keptAside ? "); kept aside as \"" + aside + "\" and started from the defaults"
                                  : ") nor kept aside; playing on the defaults without replacing it"));
  } else {
    for (const std::string& why : unreadable)
      engine::Log::Error("Profile \"" + DATA + "\": " + why + "; it takes its default" +
                         (keptAside ? ", the document is kept aside as \"" + aside + "\""
                                    : ", and the document can't be kept aside nor replaced"));
  }
  if (keptAside) SaveData();
}

bool Preference::SaveData() { return engine::Prefs::SetString(DATA, ToXml(DataGame)); }

int Preference::NextSpend() {
  const int last = std::max(0, engine::Prefs::GetInt(kUnitsSpentKey));
  return last < std::numeric_limits<int>::max() ? last + 1 : last;
}

bool Preference::SaveSpend(int serial) {
  const std::string xml = ToXml(DataGame);
  const engine::KeyValueStore::Entry entries[] = {{DATA, std::string_view(xml)}, {kUnitsSpentKey, serial}};
  return engine::Prefs::SetAll(entries);
}

bool Preference::SettleSpend(int serial, Epower power) {
  if (serial <= engine::Prefs::GetInt(kUnitsSpentKey)) return true;
  int& units = DataGame.Power(power).powerCount;
  units = std::max(0, units - 1);
  if (!SaveSpend(serial)) return false;
  engine::Log::Error("Profile \"" + DATA + "\": a power-up's unit was used in a saved game but not counted; " +
                     "counted now (" + std::to_string(units) + " left)");
  return true;
}

bool Preference::Toggle(int& field) {
  // The guard matters because 1 - field only swaps 0 and 1; a 7 would become -6. The field must
  // belong to this object's DataGame, as that is the record saved. True means the switch was
  // flipped, not that the write succeeded.
  if (field != 0 && field != 1) return false;
  field = 1 - field;
  SaveData();
  return true;
}

std::string Preference::ToXml(const ::DataGame& data) {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child("DataGame");
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";

  AddInt(root, "Coin", data.Coin);
  pugi::xml_node powers = root.append_child("powerData");
  for (const PowerData& p : data.powerData) {
    pugi::xml_node entry = powers.append_child("PowerData");
    AddText(entry, "epower", std::string(ToString(p.epower)));
    AddInt(entry, "powerCount", p.powerCount);
  }
  AddInt(root, "FirstInstall", data.FirstInstall);
  if (data.LastDate) AddText(root, "LastDate", *data.LastDate);
  if (data.LastOpen) AddText(root, "LastOpen", *data.LastOpen);
  AddInt(root, "IsHideTimer", data.IsHideTimer);
  AddInt(root, "IsCountHideNum", data.IsCountHideNum);
  AddInt(root, "IsHighLightArea", data.IsHighLightArea);
  AddInt(root, "IsSound", data.IsSound);
  AddInt(root, "IsMusic", data.IsMusic);
  AddInt(root, "IsNotifyOn", data.IsNotifyOn);
  if (data.PendingWin) AddText(root, "PendingWin", *data.PendingWin);

  Utf8StringWriter writer;
  doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  return writer.text;
}

std::optional<::DataGame> Preference::FromXml(std::string_view text, std::string* error,
                                              std::vector<std::string>* unreadable) {
  auto fail = [&](std::string reason) -> std::optional<::DataGame> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };

  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) return fail(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "DataGame")
    return fail(root ? std::string("root element is ") + root.name() + ", not DataGame" : "no root element");

  ::DataGame data;
  struct IntField {
    std::string_view name;
    int ::DataGame::*field;
  };
  static constexpr IntField kInts[] = {
      {"Coin", &::DataGame::Coin},
      {"FirstInstall", &::DataGame::FirstInstall},
      {"IsHideTimer", &::DataGame::IsHideTimer},
      {"IsCountHideNum", &::DataGame::IsCountHideNum},
      {"IsHighLightArea", &::DataGame::IsHighLightArea},
      {"IsSound", &::DataGame::IsSound},
      {"IsMusic", &::DataGame::IsMusic},
      {"IsNotifyOn", &::DataGame::IsNotifyOn},
  };
  std::vector<std::string> problems;
  for (pugi::xml_node element : root.children()) {
    if (element.type() != pugi::node_element) continue;
    std::string_view name = element.name();
    if (name == "powerData") {
      ReadPowers(element, data.powerData, problems);
    } else if (name == "LastDate") {
      data.LastDate = element.text().get();
    } else if (name == "LastOpen") {
      data.LastOpen = element.text().get();
    } else if (name == "PendingWin") {
      data.PendingWin = element.text().get();
    } else {
      for (const IntField& f : kInts)
        if (std::string why; f.name == name && !ReadInt(element, data.*f.field, why))
          problems.push_back(std::move(why));
    }
  }
  if (unreadable) *unreadable = std::move(problems);
  return data;
}
