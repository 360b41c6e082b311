// The profile document: its exact text and the rules for reading older, newer and unreadable documents.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "profile/Preference.h"

namespace {

// Tests ToXml and FromXml as plain functions on text and DataGame values, with no harness or
// store. Two literal documents pin the written form down to indentation and element order, one for
// the defaults and one with every field changed. Tables of small documents then pin the reading
// rules: each case starts from a default record, applies the changes it expects and compares whole
// records, so a field altered by accident fails as well. FromXml returns no value when the
// document as a whole is unreadable, and lists single bad elements through its third argument.
const char* const kDefaultsDocument =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<DataGame xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <Coin>1000</Coin>\n"
    "  <powerData>\n"
    "    <PowerData>\n"
    "      <epower>HintCount</epower>\n"
    "      <powerCount>3</powerCount>\n"
    "    </PowerData>\n"
    "    <PowerData>\n"
    "      <epower>MagicWandCount</epower>\n"
    "      <powerCount>3</powerCount>\n"
    "    </PowerData>\n"
    "    <PowerData>\n"
    "      <epower>MagicFeatherCount</epower>\n"
    "      <powerCount>3</powerCount>\n"
    "    </PowerData>\n"
    "  </powerData>\n"
    "  <FirstInstall>0</FirstInstall>\n"
    "  <IsHideTimer>1</IsHideTimer>\n"
    "  <IsCountHideNum>1</IsCountHideNum>\n"
    "  <IsHighLightArea>1</IsHighLightArea>\n"
    "  <IsSound>1</IsSound>\n"
    "  <IsMusic>1</IsMusic>\n"
    "  <IsNotifyOn>1</IsNotifyOn>\n"
    "</DataGame>\n";

// Each field differs from its default, so one that is forgotten in writing or reading shows up in
// the comparison. A new DataGame field needs a value here and a line in kEveryFieldDocument. The
// negative Coin and the 2 in IsHighLightArea show that such values are written and read back
// unchanged.
DataGame EveryFieldSet() {
  DataGame d;
  d.Coin = -25;
  d.powerData = {{{Epower::HintCount, 0}, {Epower::MagicWandCount, 12}, {Epower::MagicFeatherCount, 7}}};
  d.FirstInstall = 1;
  d.LastDate = "5250082658427387904";
  d.LastOpen = "5250082659291387904";
  d.IsHideTimer = 0;
  d.IsCountHideNum = 0;
  d.IsHighLightArea = 2;
  d.IsSound = 0;
  d.IsMusic = 0;
  d.IsNotifyOn = 0;
  return d;
}

// Must stay in step with EveryFieldSet. LastDate and LastOpen appear here between FirstInstall and
// IsHideTimer; in the defaults document, where they are not set, their elements are left out
// altogether rather than written empty.
const char* const kEveryFieldDocument =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<DataGame xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <Coin>-25</Coin>\n"
    "  <powerData>\n"
    "    <PowerData>\n"
    "      <epower>HintCount</epower>\n"
    "      <powerCount>0</powerCount>\n"
    "    </PowerData>\n"
    "    <PowerData>\n"
    "      <epower>MagicWandCount</epower>\n"
    "      <powerCount>12</powerCount>\n"
    "    </PowerData>\n"
    "    <PowerData>\n"
    "      <epower>MagicFeatherCount</epower>\n"
    "      <powerCount>7</powerCount>\n"
    "    </PowerData>\n"
    "  </powerData>\n"
    "  <FirstInstall>1</FirstInstall>\n"
    "  <LastDate>5250082658427387904</LastDate>\n"
    "  <LastOpen>5250082659291387904</LastOpen>\n"
    "  <IsHideTimer>0</IsHideTimer>\n"
    "  <IsCountHideNum>0</IsCountHideNum>\n"
    "  <IsHighLightArea>2</IsHighLightArea>\n"
    "  <IsSound>0</IsSound>\n"
    "  <IsMusic>0</IsMusic>\n"
    "  <IsNotifyOn>0</IsNotifyOn>\n"
    "</DataGame>\n";

// Puts the body on one line under a root with only one of the two namespace declarations, so the
// reading tests don't depend on the layout that ToXml produces.
std::string Wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><DataGame "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" +
         body + "</DataGame>";
}

TEST(ProfileDocument, DefaultsWriteTheExactDocument) { EXPECT_EQ(Preference::ToXml(DataGame{}), kDefaultsDocument); }

TEST(ProfileDocument, EveryFieldSetWritesTheExactDocumentAndReadsBack) {
  EXPECT_EQ(Preference::ToXml(EveryFieldSet()), kEveryFieldDocument);
  std::optional<DataGame> back = Preference::FromXml(kEveryFieldDocument);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, EveryFieldSet());
}

TEST(ProfileDocument, ReadingFollowsTheLoadingRules) {
  struct Case {
    const char* name;
    std::string document;
    std::function<void(DataGame&)> expect;  // applied to the defaults
  };
  // An unknown element is skipped with all it contains: the Coin of 1 inside Extra must not
  // replace the 42 read before it. An absent element and an empty power list change nothing.
  const Case cases[] = {
      {"elements in any order", Wrap("<IsMusic>0</IsMusic><Coin>7</Coin><FirstInstall>1</FirstInstall>"),
       [](DataGame& d) {
         d.IsMusic = 0;
         d.Coin = 7;
         d.FirstInstall = 1;
       }},
      {"missing element keeps its default", Wrap("<Coin>5</Coin><IsSound>0</IsSound>"),
       [](DataGame& d) {
         d.Coin = 5;
         d.IsSound = 0;
       }},
      {"unknown elements are skipped", Wrap("<Gems>9</Gems><Coin>42</Coin><Extra><Coin>1</Coin></Extra>"),
       [](DataGame& d) { d.Coin = 42; }},
      {"timestamps are kept as text", Wrap("<LastOpen>5250082658427387904</LastOpen>"),
       [](DataGame& d) { d.LastOpen = "5250082658427387904"; }},
      {"whitespace around numbers", Wrap("<Coin>\n  88\n</Coin>"), [](DataGame& d) { d.Coin = 88; }},
      {"a full power list replaces the defaults",
       Wrap("<powerData><PowerData><epower>HintCount</epower><powerCount>1</powerCount></PowerData>"
            "<PowerData><epower>MagicWandCount</epower><powerCount>2</powerCount></PowerData>"
            "<PowerData><epower>MagicFeatherCount</epower><powerCount>0</powerCount></PowerData></powerData>"),
       [](DataGame& d) {
         // The third count is 0 and not the default 3, so a listed zero has to be told apart from
         // an entry that is missing.
         d.Power(Epower::HintCount).powerCount = 1;
         d.Power(Epower::MagicWandCount).powerCount = 2;
         d.Power(Epower::MagicFeatherCount).powerCount = 0;
       }},
      {"a short power list keeps the unlisted defaults",
       Wrap("<powerData><PowerData><epower>MagicFeatherCount</epower><powerCount>7</powerCount></PowerData>"
            "</powerData>"),
       [](DataGame& d) { d.Power(Epower::MagicFeatherCount).powerCount = 7; }},
      {"an out-of-order power list lands by power",
       Wrap("<powerData><PowerData><epower>MagicWandCount</epower><powerCount>5</powerCount></PowerData>"
            "<PowerData><epower>HintCount</epower><powerCount>6</powerCount></PowerData></powerData>"),
       [](DataGame& d) {
         // The wand comes first in this list although its slot is the second; each entry is placed
         // by its epower. The feather is not listed and stays at 3.
         d.Power(Epower::MagicWandCount).powerCount = 5;
         d.Power(Epower::HintCount).powerCount = 6;
       }},
      {"an empty power list keeps the defaults", Wrap("<powerData />"), [](DataGame&) {}},
      {"an integer may carry a plus", Wrap("<Coin>+5</Coin>"), [](DataGame& d) { d.Coin = 5; }},
      {"a negative count owns nothing",
       Wrap("<powerData><PowerData><epower>HintCount</epower><powerCount>-4</powerCount></PowerData></powerData>"),
       [](DataGame& d) { d.Power(Epower::HintCount).powerCount = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::optional<DataGame> read = Preference::FromXml(c.document, &error);
    ASSERT_TRUE(read) << error;
    // Starts from the defaults, so a case states only what its document changes.
    DataGame expected;
    c.expect(expected);
    EXPECT_EQ(*read, expected);
    // Slot i must hold the power whose enum value is i, whatever the document's order or length.
    for (std::size_t i = 0; i < kPowerKinds; ++i) EXPECT_EQ(static_cast<std::size_t>(read->powerData[i].epower), i);
  }
}

TEST(ProfileDocument, UnreadableDocumentsAreRefusedWithAReason) {
  // In turn: empty text, text that is no XML, a root that is never closed, and well-formed XML
  // whose root is not DataGame. Each must give no record and a message, unlike a bad value inside
  // a readable document.
  const std::string cases[] = {
      "",
      "not xml at all",
      "<DataGame><Coin>1000</Coin>",
      "<?xml version=\"1.0\"?><Profile><Coin>5</Coin></Profile>",
  };
  for (const std::string& doc : cases) {
    std::string error;
    EXPECT_FALSE(Preference::FromXml(doc, &error)) << doc;
    EXPECT_FALSE(error.empty()) << doc;
  }
}

// One element that can't be read costs that element alone: every other keeps what the player had.
TEST(ProfileDocument, AnUnreadableElementTakesItsDefaultAndTheOthersTheirValues) {
  // All three values differ from the defaults, so a reader that gave up at the bad element and
  // returned a default record would fail each case.
  const std::string kept = "<FirstInstall>1</FirstInstall><IsMusic>0</IsMusic><LastDate>5250082658427387904</LastDate>";
  struct Case {
    std::string element;
    std::string says;
    std::function<void(DataGame&)> expect;  // applied to the kept values
  };
  // The bad forms are trailing letters, no digits, a number too large for a 32-bit int, and two
  // signs, though a single plus is accepted. In the power lists a bad entry costs only itself:
  // Shield is dropped while the wand still gets 5, and a HintCount of 'x' stays at 3 while the
  // feather gets 0.
  const Case cases[] = {
      {"<Coin>12a</Coin>", "Coin holds '12a'", [](DataGame&) {}},
      {"<Coin></Coin>", "Coin holds ''", [](DataGame&) {}},
      {"<Coin>99999999999</Coin>", "Coin holds '99999999999'", [](DataGame&) {}},
      {"<Coin>+-5</Coin>", "Coin holds '+-5'", [](DataGame&) {}},
      {"<IsSound>x</IsSound><Coin>40</Coin>", "IsSound holds 'x'", [](DataGame& d) { d.Coin = 40; }},
      {"<powerData><PowerData><epower>Shield</epower><powerCount>9</powerCount></PowerData>"
       "<PowerData><epower>MagicWandCount</epower><powerCount>5</powerCount></PowerData></powerData>",
       "epower holds 'Shield'", [](DataGame& d) { d.Power(Epower::MagicWandCount).powerCount = 5; }},
      {"<powerData><PowerData><epower>HintCount</epower><powerCount>x</powerCount></PowerData>"
       "<PowerData><epower>MagicFeatherCount</epower><powerCount>0</powerCount></PowerData></powerData>",
       "powerCount holds 'x'", [](DataGame& d) { d.Power(Epower::MagicFeatherCount).powerCount = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    std::vector<std::string> unreadable;
    // The bad element comes after the kept ones. No error text is asked for, since the document
    // itself is readable; the complaint arrives in the list.
    std::optional<DataGame> read = Preference::FromXml(Wrap(kept + c.element), nullptr, &unreadable);
    ASSERT_TRUE(read);
    DataGame expected;
    expected.FirstInstall = 1;
    expected.IsMusic = 0;
    expected.LastDate = "5250082658427387904";
    c.expect(expected);
    EXPECT_EQ(*read, expected);
    // Exactly one report for one bad element, naming the element and quoting its text, with no
    // follow-up reports about its neighbours.
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_NE(unreadable[0].find(c.says), std::string::npos) << unreadable[0];
  }
}

}  // namespace
