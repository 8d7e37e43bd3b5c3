// Signature and layout of the save file, on OpenSSL's SHA-256 and Base64.
#include "foundations/save/SignedSaveText.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace Tovrelune::Foundations::Save {

namespace {

// Lets the unique_ptr in Signature free the context on every way out, the throw included.
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

// Compose and Read both sign through here, so changing the hashing order or the encoding would
// make existing files fail as SignatureMismatch.
std::string SignedSaveText::Signature(std::string_view json, std::string_view salt) {
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    // The chain stops at the first failing step. Requiring exactly 32 bytes also guarantees the
    // text fits its buffer: 11 groups of 3 bytes, the last one padded, give 11 * 4 = 44
    // characters.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), json.data(), json.size()) != 1 ||
        EVP_DigestUpdate(context.get(), salt.data(), salt.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &digestLength) != 1 || digestLength != 32) {
        throw std::runtime_error("SHA-256 indisponible");
    }
    // 32 bytes make 44 Base64 characters, plus the terminating zero EVP_EncodeBlock writes.
    std::array<unsigned char, SignatureLength + 1> text{};
    // The returned count leaves out the terminating zero, so the string holds 44 characters.
    const int written = EVP_EncodeBlock(text.data(), digest.data(), static_cast<int>(digestLength));
    return std::string(reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(written));
}

std::string SignedSaveText::Compose(std::string_view json, std::string_view salt) {
    const std::string signature = Signature(json, salt);
    std::string text;
    text.reserve(ByteOrderMark.size() + signature.size() + 1 + json.size());
    text.append(ByteOrderMark);
    text.append(signature);
    text.push_back('\n');
    text.append(json);
    return text;
}

SignedSaveText::Reading SignedSaveText::Read(std::string_view fileBytes, std::string_view salt) {
    std::string_view text = fileBytes;
    // The mark lies outside the signed bytes, so a file without it still verifies. substr shortens
    // itself on input under three bytes.
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());

    // Base64 from EVP_EncodeBlock has no line feed, so the first one ends the signature; later
    // ones belong to the JSON.
    const std::size_t lineFeed = text.find('\n');
    if (lineFeed == std::string_view::npos || lineFeed == 0) return {Status::NoSignatureLine, {}};

    const std::string_view stored = text.substr(0, lineFeed);
    const std::string_view json = text.substr(lineFeed + 1);
    // A stored line of the wrong length can never match; skip hashing what may be a huge first line.
    if (stored.size() != SignatureLength || stored != Signature(json, salt)) {
        return {Status::SignatureMismatch, {}};
    }
    // The view borrows from fileBytes, which must outlive it: LoadOne keeps its bytes until
    // SaveJson::Read has returned.
    return {Status::Signed, json};
}

}  // namespace Tovrelune::Foundations::Save
