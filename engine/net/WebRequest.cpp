// Web requests over libcurl's multi interface: every transfer advances a little at each frame's
// poll, so the frame loop never waits on the network.
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Engine {

namespace {

// A memory body larger than this is refused: manifests and probes are tiny, and a runaway server
// must not exhaust a phone's memory. Large payloads go to files.
constexpr std::int64_t MaxMemoryBodyBytes = 64LL * 1024 * 1024;
// Declared long because curl_easy_setopt takes its value through varargs, where a plain int would
// be read with the wrong size.
constexpr long MaxRedirects = 10;

// The getters return references, so a request without a transfer needs a lasting object to refer
// to; a temporary would dangle. noHeaders serves ResponseHeaders the same way.
const std::string emptyText;

// One PEM text for the whole process, built at the first call. Start reads it for each new
// transfer.
std::string& Trusted() {
    static std::string pem;
    return pem;
}
const std::vector<std::pair<std::string, std::string>> noHeaders;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter too: std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The result is a view into the caller's text, so it must not outlive it. Header lines arrive with
// their line ending, which counts as space: " Mon\r\n" becomes "Mon".
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Maps libcurl's result codes onto the public errors. Whatever isn't listed, such as too many
// redirects or a failed TLS handshake, becomes ConnectionError. A callback returning 0 arrives as
// CURLE_WRITE_ERROR, which Finish first checks against the refusal flags.
WebError ErrorOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return WebError::None;
        case CURLE_OPERATION_TIMEDOUT: return WebError::Timeout;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_OUT_OF_MEMORY: return WebError::DataProcessingError;
        default: return WebError::ConnectionError;
    }
}

}  // namespace

std::string_view WebErrorName(WebError error) noexcept {
    switch (error) {
        case WebError::None: return "None";
        case WebError::ConnectionError: return "ConnectionError";
        case WebError::ProtocolError: return "ProtocolError";
        case WebError::DataProcessingError: return "DataProcessingError";
        case WebError::Timeout: return "Timeout";
        case WebError::Aborted: return "Aborted";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer.
    return "Unknown";
}

// The state of one request, held by unique_ptr so that its address stays fixed when the WebRequest
// moves: libcurl and the pool's active list both keep raw pointers to it. It goes from unsent to
// sent to done and is never restarted.
struct WebRequest::Transfer final : AsyncOperation {
    enum class Kind { Head, Get, File };

    Kind kind = Kind::Get;
    std::string url;
    std::string filePath;
    double timeoutSeconds = 0.0;
    std::chrono::milliseconds stallLimit{0};
    std::int64_t maxBytes = 0;

    CURL* easy = nullptr;
    std::FILE* file = nullptr;
    // Set at the start of Start and never cleared, which makes a request single-use and closes the
    // limit setters.
    bool sent = false;
    bool done = false;
    // This flag and tooLarge record why OnBody refused a chunk, since libcurl reports both cases
    // as the same write error.
    bool bodyRefused = false;
    bool tooLarge = false;
    std::chrono::steady_clock::time_point lastActivity;
    WebError error = WebError::None;
    std::string errorMessage;
    // Filled in by Finish alone, so it stays 0 while the transfer runs and after an abort or a
    // stall.
    long status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::int64_t received = 0;
    // The announced body length, or -1 while it is unknown.
    std::int64_t expected = -1;
    // libcurl writes its message here for as long as the handle lives, so the buffer belongs to
    // the transfer and not to Start's stack.
    char curlError[CURL_ERROR_SIZE] = {};

    bool IsDone() const noexcept override { return done; }
    ~Transfer() override;

    void Start();
    void Finish(CURLcode code);
    void End(WebError endError, std::string message);
    void ReleaseHandle() noexcept;
    void CloseFile(bool keep) noexcept;
    bool Stalled(std::chrono::steady_clock::time_point now) const noexcept;

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
};

namespace {

// The shared multi handle and the transfers attached to it. The pointers in active don't own
// anything; ReleaseHandle removes each one before its transfer dies.
struct Transfers {
    CURLM* multi = nullptr;
    std::vector<WebRequest::Transfer*> active;

    Transfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        active.reserve(8);
    }
    ~Transfers() {
        if (multi != nullptr) curl_multi_cleanup(multi);
    }
};

Transfers& Pool() {
    static Transfers transfers;
    return transfers;
}

}  // namespace

// A running transfer goes through End, so its handle leaves the pool and its partial file is
// deleted. After End the two calls below find null pointers and do nothing, as they do for a
// request that was never sent.
WebRequest::Transfer::~Transfer() {
    if (sent && !done) End(WebError::Aborted, "Requete abandonnee");
    ReleaseHandle();
    CloseFile(error == WebError::None && done);
}

// Prepares the handle and attaches it to the pool; the bytes move later, in PollAll. Any failure
// here calls End, so the request may already be done when Send returns.
void WebRequest::Transfer::Start() {
    sent = true;
    // Checked before the file is opened, so a refused address leaves an existing file at filePath
    // untouched.
    if (!StartsWithIgnoringCase(url, "http://") && !StartsWithIgnoringCase(url, "https://")) {
        End(WebError::ConnectionError, "Adresse refusee (seuls http et https sont permis) : " + url);
        return;
    }
    if (kind == Kind::File) {
        // Opening with "wb" empties an existing file at once. From here on, any failure also
        // deletes it through End.
        file = std::fopen(filePath.c_str(), "wb");
        if (file == nullptr) {
            End(WebError::DataProcessingError, "Fichier impossible a ecrire : " + filePath);
            return;
        }
    }
    easy = curl_easy_init();
    if (easy == nullptr) {
        End(WebError::DataProcessingError, "Requete impossible a preparer");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // PollAll gets the transfer back from a finished handle through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
    // Keeps libcurl from using signals for its timeouts, which doesn't suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A lookup the resolver never answers is otherwise waited for on this thread when the transfer
    // times out or is removed: seconds without a frame. Its thread is left to end on its own.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    // The redirect list is set as well, so that a server can't send the transfer on to another
    // scheme such as file or ftp.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const std::string& trusted = Trusted(); !trusted.empty()) {
        // The given authorities alone: no compiled-in file or folder of the system besides them.
        curl_blob blob{const_cast<char*>(trusted.data()), trusted.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tovrelune");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (kind == Kind::Head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    if (timeoutSeconds > 0.0) {
        // libcurl reads 0 ms as no timeout, so a tiny positive value is raised to 1 ms: 0.0004 s
        // gives 0.4, which the cast alone would turn into 0. An ordinary 5.0 s gives 5000.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, timeoutSeconds * 1000.0)));
    }
    // A length announced past the limit is refused before any byte is written.
    if (maxBytes > 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    Transfers& pool = Pool();
    if (curl_multi_add_handle(pool.multi, easy) != CURLM_OK) {
        End(WebError::DataProcessingError, "Requete impossible a lancer");
        return;
    }
    // The stall clock starts here, so time spent resolving and connecting counts towards the stall
    // limit.
    lastActivity = std::chrono::steady_clock::now();
    // Listed only once libcurl has accepted the handle, so active holds running transfers only.
    pool.active.push_back(this);
}

// With a limit of 5000 ms and the last data at 10.0 s, this turns true at 15.0 s. A limit of 0
// turns the test off.
bool WebRequest::Transfer::Stalled(std::chrono::steady_clock::time_point now) const noexcept {
    return stallLimit.count() > 0 && !done && now - lastActivity >= stallLimit;
}

// Turns libcurl's result into the request's outcome. The status is read first because End frees
// the handle. The refusal flags come before the code, which would only say that a write failed. An
// HTTP error is tested last: a complete 404 answer still has CURLE_OK, and its body was received
// like any other.
void WebRequest::Transfer::Finish(CURLcode code) {
    if (easy != nullptr) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (bodyRefused) {
        End(WebError::DataProcessingError, "Reponse trop grande pour la memoire");
    } else if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        End(WebError::DataProcessingError,
            "Reponse plus grande que la limite de " + std::to_string(maxBytes) + " octets");
    } else if (code != CURLE_OK) {
        End(ErrorOf(code), curlError[0] != '\0' ? std::string(curlError) : std::string(curl_easy_strerror(code)));
    } else if (status >= 400) {
        End(WebError::ProtocolError, "HTTP " + std::to_string(status));
    } else {
        End(WebError::None, {});
    }
}

// The single way to finish: Finish, Abort, the stall check, the destructor and the failures in
// Start all come here. The handle is released before the file is closed, so no callback can write
// to a closed file. A flush that fails, on a full disk for example, turns success into
// DataProcessingError, and the file is then deleted.
void WebRequest::Transfer::End(WebError endError, std::string message) {
    error = endError;
    errorMessage = std::move(message);
    done = true;
    ReleaseHandle();
    if (file != nullptr && error == WebError::None && std::fflush(file) != 0) {
        error = WebError::DataProcessingError;
        errorMessage = "Fichier impossible a ecrire : " + filePath;
    }
    CloseFile(error == WebError::None);
}

void WebRequest::Transfer::ReleaseHandle() noexcept {
    // A null handle means nothing is attached, so calling this twice does no harm.
    if (easy == nullptr) return;
    Transfers& pool = Pool();
    // libcurl wants the handle out of the multi before it is cleaned up. Taking the pointer out of
    // active then keeps PollAll from reaching a transfer that has ended.
    curl_multi_remove_handle(pool.multi, easy);
    curl_easy_cleanup(easy);
    easy = nullptr;
    std::erase(pool.active, this);
}

// Closes the file and deletes it unless keep is true and the close succeeds. fclose can still fail
// while writing out its last data, so that failure replaces the success End had recorded. With no
// open file, nothing on disk is touched.
void WebRequest::Transfer::CloseFile(bool keep) noexcept {
    if (file != nullptr) {
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        if (!closed && keep) {
            error = WebError::DataProcessingError;
            errorMessage = "Fichier impossible a ecrire : " + filePath;
            keep = false;
        }
        if (!keep) {
            std::error_code ignored;
            std::filesystem::remove(filePath, ignored);
        }
    }
}

// libcurl calls this once per header line, status lines included. Returning anything but the full
// length would abort the transfer.
std::size_t WebRequest::Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    transfer.lastActivity = std::chrono::steady_clock::now();
    const std::string_view line(data, length);
    if (StartsWithIgnoringCase(line, "HTTP/")) {
        transfer.headers.clear();  // a new response (after a redirect or an interim answer)
        return length;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        transfer.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                      std::string(Trim(line.substr(colon + 1))));
    }
    return length;
}

// Receives the body in chunks and either takes a chunk whole or refuses it by returning 0, which
// ends the transfer. received grows only after a chunk has been stored.
std::size_t WebRequest::Transfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    if (length > 0) transfer.lastActivity = std::chrono::steady_clock::now();
    // The limit itself is allowed: with maxBytes 1000 and 900 received, 100 more bytes pass and
    // 101 are refused. This covers answers that announce no length, which the check set up in
    // Start can't catch.
    if (transfer.maxBytes > 0 && transfer.received + static_cast<std::int64_t>(length) > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // ends with CURLE_WRITE_ERROR; Finish says why
    }
    // Asked for until a length is known; a server that announces none leaves expected at -1 and
    // the progress at 0.
    if (transfer.expected < 0 && transfer.easy != nullptr) {
        curl_off_t announced = -1;
        if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
            announced >= 0) {
            transfer.expected = static_cast<std::int64_t>(announced);
        }
    }
    if (transfer.file != nullptr) {
        if (std::fwrite(data, 1, length, transfer.file) != length) return 0;  // ends with CURLE_WRITE_ERROR
    } else {
        // This cap applies to memory requests even when SetMaxBytes allows more. A body of exactly
        // 64 MiB is still accepted.
        if (static_cast<std::int64_t>(transfer.body.size() + length) > MaxMemoryBodyBytes) {
            transfer.bodyRefused = true;
            return 0;
        }
        transfer.body.append(data, length);
    }
    transfer.received += static_cast<std::int64_t>(length);
    return length;
}

// The special members are defined here because unique_ptr needs the complete Transfer type to
// destroy it. Assigning over a request destroys its old transfer, which aborts it if it is
// running.
WebRequest::WebRequest() = default;
WebRequest::WebRequest(std::unique_ptr<Transfer> transfer) noexcept : _transfer(std::move(transfer)) {}
WebRequest::WebRequest(WebRequest&& other) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept = default;
WebRequest::~WebRequest() = default;

// Like the other two factories, this only records the parameters; no connection is made and no
// file is opened before Send.
WebRequest WebRequest::Head(std::string url, double timeoutSeconds) {
    auto transfer = std::make_unique<Transfer>();
    transfer->kind = Transfer::Kind::Head;
    transfer->url = std::move(url);
    transfer->timeoutSeconds = timeoutSeconds;
    return WebRequest(std::move(transfer));
}

WebRequest WebRequest::Get(std::string url, double timeoutSeconds) {
    auto transfer = std::make_unique<Transfer>();
    transfer->kind = Transfer::Kind::Get;
    transfer->url = std::move(url);
    transfer->timeoutSeconds = timeoutSeconds;
    return WebRequest(std::move(transfer));
}

WebRequest WebRequest::GetToFile(std::string url, std::string filePath, double timeoutSeconds) {
    auto transfer = std::make_unique<Transfer>();
    transfer->kind = Transfer::Kind::File;
    transfer->url = std::move(url);
    transfer->filePath = std::move(filePath);
    transfer->timeoutSeconds = timeoutSeconds;
    return WebRequest(std::move(transfer));
}

void WebRequest::SetStallLimit(std::chrono::milliseconds limit) {
    // Ignored once sent, and a negative limit becomes 0, meaning none.
    if (_transfer && !_transfer->sent) _transfer->stallLimit = std::max(limit, std::chrono::milliseconds{0});
}

std::chrono::milliseconds WebRequest::StallLimit() const noexcept {
    return _transfer ? _transfer->stallLimit : std::chrono::milliseconds{0};
}

void WebRequest::SetMaxBytes(std::int64_t bytes) {
    // Ignored after Send, because Start has already handed the limit to libcurl.
    if (_transfer && !_transfer->sent) _transfer->maxBytes = std::max<std::int64_t>(bytes, 0);
}

std::int64_t WebRequest::MaxBytes() const noexcept { return _transfer ? _transfer->maxBytes : 0; }

void WebRequest::Send() {
    if (_transfer && !_transfer->sent) _transfer->Start();
}

void WebRequest::Abort() {
    // Does nothing before Send or after the end, so a finished request keeps its result.
    if (_transfer && _transfer->sent && !_transfer->done) _transfer->End(WebError::Aborted, "Requete abandonnee");
}

bool WebRequest::IsSent() const noexcept { return _transfer && _transfer->sent; }
// An empty or moved-from request counts as done, so code that waits for IsDone doesn't wait
// forever; Succeeded is still false for it.
bool WebRequest::IsDone() const noexcept { return !_transfer || _transfer->done; }
bool WebRequest::Succeeded() const noexcept {
    return _transfer && _transfer->done && _transfer->error == WebError::None;
}

WebError WebRequest::Error() const noexcept {
    if (!_transfer) return WebError::ConnectionError;
    // This is also None before and during the transfer, so only Succeeded, which checks done too,
    // tells success.
    return _transfer->error;
}

const std::string& WebRequest::ErrorMessage() const noexcept { return _transfer ? _transfer->errorMessage : emptyText; }
const std::string& WebRequest::Url() const noexcept { return _transfer ? _transfer->url : emptyText; }
long WebRequest::StatusCode() const noexcept { return _transfer ? _transfer->status : 0; }

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    if (!_transfer) return std::nullopt;
    // When a header is repeated, the first one in order of arrival is returned; ResponseHeaders
    // gives them all.
    for (const auto& [key, value] : _transfer->headers) {
        if (EqualsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

const std::vector<std::pair<std::string, std::string>>& WebRequest::ResponseHeaders() const noexcept {
    return _transfer ? _transfer->headers : noHeaders;
}

const std::string& WebRequest::Text() const noexcept { return _transfer ? _transfer->body : emptyText; }
std::int64_t WebRequest::DownloadedBytes() const noexcept { return _transfer ? _transfer->received : 0; }

// With 250 of 1000 announced bytes this gives 0.25. An announced length of 0 gives 0 until
// success, which also avoids dividing by zero. A failed transfer stays at the share it had
// reached.
float WebRequest::DownloadProgress() const noexcept {
    if (!_transfer) return 0.0f;
    if (_transfer->done && _transfer->error == WebError::None) return 1.0f;
    if (_transfer->expected <= 0) return 0.0f;
    return std::min(
        1.0f, static_cast<float>(static_cast<double>(_transfer->received) / static_cast<double>(_transfer->expected)));
}

OperationWait WebRequest::operator co_await() {
    Send();
    // The wait gets a plain pointer while the request keeps ownership.
    return OperationWait{_transfer.get()};
}

// Lets libcurl do the work that is ready, finishes the transfers it reports as complete, then ends
// the stalled ones. The stall check comes last so that data which arrived in this same call counts
// as activity. Without regular calls nothing advances and no limit is enforced.
void WebRequest::PollAll() {
    Transfers& pool = Pool();
    if (pool.active.empty()) return;
    int running = 0;
    curl_multi_perform(pool.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(pool.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Copied out first: Finish removes the handle from the multi, after which the message is
        // no longer valid.
        const CURLcode result = message->data.result;
        if (transfer != nullptr) transfer->Finish(result);
    }
    // A transfer with a stall limit that has heard nothing for that long ends here; a copy,
    // since ending one takes it out of the list.
    const auto now = std::chrono::steady_clock::now();
    std::vector<Transfer*> stalled;
    for (Transfer* transfer : pool.active) {
        if (transfer->Stalled(now)) stalled.push_back(transfer);
    }
    for (Transfer* transfer : stalled) {
        // The error is the same Timeout as for the overall time limit; only the message tells the
        // two apart.
        transfer->End(WebError::Timeout,
                      "Aucune donnee recue depuis " + std::to_string(transfer->stallLimit.count()) + " ms");
    }
}

// Transfers already started aren't affected, since libcurl made its own copy of the text in Start.
void WebRequest::SetTrustedCertificates(std::string pem) { Trusted() = std::move(pem); }

const std::string& WebRequest::TrustedCertificates() noexcept { return Trusted(); }

std::size_t WebRequest::ActiveCount() noexcept { return Pool().active.size(); }

}  // namespace Engine
