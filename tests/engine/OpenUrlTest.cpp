// Which addresses the game hands to the desktop: web pages, and of the files on disk only its own documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Harness.h"
#include "engine/Platform.h"

namespace {

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A space and a percent sign in the folder: the address must spell them as %20 and %25.
    docs_ = dir_.path() + "/docs 100%";
    std::filesystem::create_directories(docs_ + "/sub");
    for (const char* name : {"privacy.html", ".hidden", "sub/inner.html"}) std::ofstream(docs_ + "/" + name) << "x";
    std::ofstream(dir_.path() + "/outside.html") << "x";
    auto options = testing_support::HarnessOptions::Bare();
    options.documentsDir = docs_;
    h_ = std::make_unique<testing_support::GameHarness>(options);
  }
  std::string DocsUrl() const { return "file://" + dir_.path() + "/docs%20100%25"; }

  testing_support::TempDir dir_;
  std::string docs_;
  std::unique_ptr<testing_support::GameHarness> h_;
};

TEST_F(OpenUrlTest, DocumentUrlNamesOnlyAPlainFileOfTheDocumentsFolder) {
  EXPECT_EQ(engine::App::DocumentUrl("privacy.html"), DocsUrl() + "/privacy.html");
  for (const char* name : {"", "missing.html", ".hidden", "sub", "sub/inner.html", "../outside.html", ".."})
    EXPECT_EQ(engine::App::DocumentUrl(name), "") << name;
}

TEST_F(OpenUrlTest, WebPagesAndTheGamesOwnDocumentsOpenAndNothingElse) {
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://zindles.example/privacy", true},
      {"http://zindles.example/", true},
      {DocsUrl() + "/privacy.html", true},
      // Any other spelling of a file, or any other file, stays closed.
      {"file://" + docs_ + "/privacy.html", false},  // the raw space and percent
      {DocsUrl() + "/sub/../privacy.html", false},
      {DocsUrl() + "/privacy.html?x=1", false},
      {DocsUrl() + "/privacy.html#top", false},
      {DocsUrl() + "/.hidden", false},
      {DocsUrl() + "/sub/inner.html", false},
      {"file://" + dir_.path() + "/outside.html", false},
      {"file:///etc/passwd", false},
      {"FILE://" + DocsUrl().substr(7) + "/privacy.html", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    h_->host().openedUrls.clear();
    EXPECT_EQ(engine::App::OpenUrl(c.url), c.opens) << c.url;
    EXPECT_EQ(h_->host().openedUrls.size(), c.opens ? 1u : 0u) << c.url;
  }
}

TEST_F(OpenUrlTest, NoDocumentsFolderOpensNoFile) {
  auto options = testing_support::HarnessOptions::Bare();
  options.documentsDir = "";
  h_.reset();
  h_ = std::make_unique<testing_support::GameHarness>(options);
  EXPECT_EQ(engine::App::DocumentUrl("privacy.html"), "");
  EXPECT_FALSE(engine::App::OpenUrl("file://privacy.html"));
}

}  // namespace
