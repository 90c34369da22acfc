// The stored determinism hash: one fixed autoplayed battle's trace (its
// scenes, hints with the board, judged picks, battery, monster hit points,
// sounds and saves, by frame) hashed and kept in tests/data/golden. Any change
// of how the game behaves changes the hash, so it is updated on purpose, as the
// pictures are (scripts/update-goldens.sh). The trace holds frame numbers,
// integers and class names only: no time, path or pointer, so the hash is the
// same on every machine with the same standard library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "golden.h"
#include "program_run.h"
#include "sha256.h"

namespace {

class GoldenTrace : public ProgramRun {
 protected:
  GoldenTrace() : ProgramRun("golden_trace") {}
};

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(golden::Sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(golden::Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Two blocks: the padding spills into a second one.
  EXPECT_EQ(golden::Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST_F(GoldenTrace, AnAutoplayedBattleOfStage1_3WithSeed11) {
  const auto trace = dir / "trace.jsonl";
  ASSERT_EQ(run({"--stage", "1-3", "--autoplay", "--seed", "11", "--trace", trace.string()}), 0) << err;
  const std::string lines = ReadFile(trace);
  ASSERT_NE(lines.find("\"e\":\"scene\",\"name\":\"Scene_Game\""), std::string::npos) << lines;
  const std::string hash = golden::Sha256(lines);
  const std::string path = std::string(VOLTARIS_TEST_DATA_DIR) + "/golden/trace_1-3_seed11.sha256";
  const char* update = std::getenv("VOLTARIS_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    golden::WriteFile(path, hash + "\n");
    GTEST_SKIP() << "golden written: " << path;
  }
  std::string expected = golden::ReadFile(path);
  while (!expected.empty() && (expected.back() == '\n' || expected.back() == ' ')) expected.pop_back();
  if (hash != expected) {
    const auto kept = std::filesystem::path(VOLTARIS_TEST_OUTPUT_DIR) / "trace_1-3_seed11.actual.jsonl";
    std::filesystem::copy_file(trace, kept, std::filesystem::copy_options::overwrite_existing);
    FAIL() << "the trace of the battle hashes to " << hash << ", " << path << " holds '" << expected
           << "'; this run's trace is " << kept.string()
           << "; if the change of behaviour is meant, run scripts/update-goldens.sh";
  }
}

}  // namespace
