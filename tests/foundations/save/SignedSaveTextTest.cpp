// The signed layout: what is written, what a reader accepts, and every way a file can fail the check.
#include "foundations/save/SaveSettings.h"
#include "foundations/save/SignedSaveText.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tovrelune::Foundations::Save;

namespace {
// Checks the text layer under the save files without touching the disk: Signature computes the
// hash, Compose lays out the file, and Read takes it apart and verifies it. Known hashes pin the
// signature first, so the later tests can use Signature itself to build good and damaged files.
const std::string Salt = SaveSettings{}.signatureSalt;
}

TEST(SignedSaveText, SignatureIsBase64OfSha256OverJsonThenSalt) {
    EXPECT_EQ(Salt.size(), 33u);
    // Known answers from an independent SHA-256 + Base64 implementation.
    EXPECT_EQ(SignedSaveText::Signature(R"({"version":1})", Salt), "E6jCHiy7ZYZsUulLMf6d22j/O5emtebEYTFGGqf8Cek=");
    EXPECT_EQ(SignedSaveText::Signature("{}", "0123456789abcdef0123456789abcdef0"),
              "2+V7NQmDhiaxt8N4M9sU0lohmFcKWXJqqxsIQfPX0UM=");
}

TEST(SignedSaveText, FileIsByteOrderMarkSignatureLineFeedJson) {
    // The accented letter is there because the signature covers bytes: text outside ASCII must
    // come back unchanged.
    const std::string json = R"({"version":1,"nickname":"Élodie"})";
    const std::string file = SignedSaveText::Compose(json, Salt);
    EXPECT_EQ(file, "\xEF\xBB\xBF" + SignedSaveText::Signature(json, Salt) + "\n" + json);

    const auto reading = SignedSaveText::Read(file, Salt);
    EXPECT_EQ(reading.status, SignedSaveText::Status::Signed);
    EXPECT_EQ(reading.json, json);
    // Readers skip the byte-order mark but do not need it.
    EXPECT_EQ(SignedSaveText::Read(file.substr(3), Salt).json, json);
}

TEST(SignedSaveText, RefusesEveryDamagedLayout) {
    const std::string json = R"({"softCurrency":120})";
    const std::string signature = SignedSaveText::Signature(json, Salt);
    using Status = SignedSaveText::Status;
    // The expected status follows one rule. With no line feed, or nothing before it once a single
    // mark is skipped, there is no signature line; otherwise the text before it is compared
    // exactly. A carriage return, an extra "=" or a second mark therefore counts as part of a
    // wrong signature.
    const struct {
        const char* what;
        std::string file;
        Status expected;
    } cases[] = {
        {"empty file", "", Status::NoSignatureLine},
        {"only a byte-order mark", "\xEF\xBB\xBF", Status::NoSignatureLine},
        {"no line feed", signature + json, Status::NoSignatureLine},
        {"line feed first", "\n" + json, Status::NoSignatureLine},
        {"line feed first after the mark", "\xEF\xBB\xBF\n" + json, Status::NoSignatureLine},
        {"one digit edited", signature + "\n" + R"({"softCurrency":920})", Status::SignatureMismatch},
        {"carriage return before the line feed", signature + "\r\n" + json, Status::SignatureMismatch},
        {"signature one character short", signature.substr(1) + "\n" + json, Status::SignatureMismatch},
        {"signature one character long", signature + "=\n" + json, Status::SignatureMismatch},
        {"trailing line break after the JSON", signature + "\n" + json + "\n", Status::SignatureMismatch},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + signature + "\n" + json, Status::SignatureMismatch},
        {"truncated JSON", signature + "\n" + json.substr(0, json.size() - 1), Status::SignatureMismatch},
        {"signed under another salt",
         SignedSaveText::Signature(json, "another salt of thirty-three chars") + "\n" + json,
         Status::SignatureMismatch},
    };
    for (const auto& c : cases) {
        const auto reading = SignedSaveText::Read(c.file, Salt);
        EXPECT_EQ(reading.status, c.expected) << c.what;
        // A refused reading carries no JSON, so a caller that overlooks the status still gets no
        // unverified text.
        EXPECT_TRUE(reading.json.empty()) << c.what;
    }
}
