// docs/adding-a-behaviour.md quotes the compiled example in examples/: each
// heading that names a file there is followed by a code block that must be
// that file exactly, and every file of the example is quoted. An edit to
// the example that the page does not show (or the reverse) fails here.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The code block after each heading naming `examples/FILE`, by file name.
std::map<std::string, std::string> quotedFiles(const std::string& doc) {
  std::map<std::string, std::string> out;
  const std::string marker = "`examples/";
  std::istringstream lines(doc);
  std::string line, file, block;
  bool inBlock = false;
  while (std::getline(lines, line)) {
    const size_t at = line.find(marker);
    if (!inBlock && line.rfind("## ", 0) == 0 && at != std::string::npos) {
      const size_t from = at + marker.size();
      file = line.substr(from, line.find('`', from) - from);
    } else if (!inBlock && !file.empty() && line.rfind("```", 0) == 0) {
      inBlock = true;
      block.clear();
    } else if (inBlock && line == "```") {
      out[file] = block;
      inBlock = false;
      file.clear();
    } else if (inBlock) {
      block += line + "\n";
    }
  }
  return out;
}

TEST(DocsExample, PageQuotesEveryExampleFileExactly) {
  const std::string doc = readAll(fs::path(CATSTEP_DOCS) / "adding-a-behaviour.md");
  ASSERT_FALSE(doc.empty());
  const std::map<std::string, std::string> quoted = quotedFiles(doc);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(CATSTEP_EXAMPLES)) {
    const std::string name = entry.path().filename().string();
    ++files;
    const auto it = quoted.find(name);
    if (it == quoted.end()) {
      ADD_FAILURE() << "docs/adding-a-behaviour.md does not quote examples/" << name;
      continue;
    }
    EXPECT_EQ(it->second, readAll(entry.path())) << "the page's examples/" << name << " differs from the file";
  }
  EXPECT_EQ(quoted.size(), static_cast<size_t>(files)) << "the page quotes a file examples/ does not have";
}

}  // namespace
