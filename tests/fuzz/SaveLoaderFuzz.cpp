// Fuzzes what the loader does with a file's bytes: the signature check, then the JSON and its records.
// Any exception other than the loader's own refusal, a sanitizer report or a broken round trip is a find.
#include "foundations/save/SaveJson.h"
#include "foundations/save/SaveSettings.h"
#include "foundations/save/SignedSaveText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace Tovrelune::Foundations::Save;

namespace {

const std::string Salt = SaveSettings{}.signatureSalt;

// Reads the JSON as the loader would once the signature matched; what was read must write and read
// back to the very same text.
void ReadAsSave(std::string_view json) {
    SaveData data;
    try {
        data = SaveJson::Read(json);
    } catch (const SaveJson::FormatError&) {
        return;  // refused with a message: the expected outcome for most inputs
    }
    // Whatever the game writes it must read back (a refusal here is a save that locks the player out),
    // and to the same text.
    const std::string written = SaveJson::Write(data);
    std::string rewritten;
    try {
        rewritten = SaveJson::Write(SaveJson::Read(written));
    } catch (const SaveJson::FormatError&) {
        std::abort();
    }
    if (rewritten != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);

    // The input as a whole file.
    const SignedSaveText::Reading reading = SignedSaveText::Read(input, Salt);
    if (reading.status == SignedSaveText::Status::Signed) ReadAsSave(reading.json);

    // The input as the JSON of a correctly signed file: the part a signature normally shields.
    const std::string file = SignedSaveText::Compose(input, Salt);
    const SignedSaveText::Reading signedReading = SignedSaveText::Read(file, Salt);
    if (signedReading.status != SignedSaveText::Status::Signed || signedReading.json != input) std::abort();
    ReadAsSave(signedReading.json);
    return 0;
}
