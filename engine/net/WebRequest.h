// HTTP HEAD and GET, to memory or streamed to a file, driven without blocking the frame loop: the
// application polls every transfer once per frame, and a routine awaits a request with co_await.
//
//     Engine::Routine Probe(std::string url) {
//         Engine::WebRequest request = Engine::WebRequest::Head(url, 5.0);
//         co_await request;                         // sends it, resumes when it is done
//         if (!request.Succeeded()) { Log::Warning(... request.ErrorName() ...); co_return; }
//         std::optional<std::string> date = request.ResponseHeader("Date");
//     }                                             // released here, or wherever the routine stops
//
// A request is released (its transfer stopped, its connection freed) when the WebRequest goes,
// on every path, also when the routine holding it is stopped. TLS certificates and host names are
// always verified, against the certificate authorities handed to SetTrustedCertificates (the
// game's entry hands over the bundle shipped in its assets, so a phone trusts exactly what the game
// ships, whatever its system store looks like). Only http:// and https:// addresses are accepted,
// also across redirects.
#pragma once

#include "engine/net/WebError.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Waits.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class WebRequest {
public:
    // A HEAD request; the transfer ends with Timeout after `timeoutSeconds` (0 or less: none).
    static WebRequest Head(std::string url, double timeoutSeconds);
    // A GET request whose body is kept in memory (Text()).
    static WebRequest Get(std::string url, double timeoutSeconds);
    // A GET request whose body streams straight into `filePath` (created or replaced). The file
    // is deleted when the request fails or is aborted. No timeout unless one is given.
    static WebRequest GetToFile(std::string url, std::string filePath, double timeoutSeconds = 0.0);

    WebRequest();
    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    // Aborts a transfer still running and releases everything.
    ~WebRequest();

    // Ends the transfer with Timeout once no byte has arrived for `limit` (zero: no limit): a
    // server that stops sending cannot hold a download forever. Set before Send.
    void SetStallLimit(std::chrono::milliseconds limit);
    std::chrono::milliseconds StallLimit() const noexcept;
    // Ends the transfer with DataProcessingError as soon as the body would pass `bytes` (0 or
    // less: no limit beyond the memory cap of memory requests); a file request's partial file is
    // deleted. Set before Send.
    void SetMaxBytes(std::int64_t bytes);
    std::int64_t MaxBytes() const noexcept;

    // Starts the transfer (once; later calls do nothing).
    void Send();
    // Stops a running transfer: the request is done with WebError::Aborted.
    void Abort();

    bool IsSent() const noexcept;
    bool IsDone() const noexcept;
    bool Succeeded() const noexcept;
    WebError Error() const noexcept;
    std::string_view ErrorName() const noexcept { return WebErrorName(Error()); }
    // What went wrong in words (libcurl's message, or "HTTP 404"); empty on success.
    const std::string& ErrorMessage() const noexcept;

    const std::string& Url() const noexcept;
    // The HTTP status of the last response (0 until one arrived).
    long StatusCode() const noexcept;
    // A response header by name, case-insensitively; nullopt when absent.
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const noexcept;
    // The body of a memory request (empty for HEAD and file requests).
    const std::string& Text() const noexcept;
    // Bytes of body received so far.
    std::int64_t DownloadedBytes() const noexcept;
    // 0..1: received / announced length; 1 once succeeded; 0 while the length is unknown.
    float DownloadProgress() const noexcept;

    // co_await request: sends it if needed and resumes the routine once it is done.
    OperationWait operator co_await();

    // The certificate authorities every later HTTPS transfer trusts, as PEM text: only these, not
    // the system's store. Empty (the start): libcurl's own default store. Not thread-safe with
    // transfers starting: set it before the first request.
    static void SetTrustedCertificates(std::string pem);
    static const std::string& TrustedCertificates() noexcept;

    // Advances every running transfer without waiting; the application calls it once per frame.
    static void PollAll();
    // Transfers running now.
    static std::size_t ActiveCount() noexcept;

    struct Transfer;

private:
    explicit WebRequest(std::unique_ptr<Transfer> transfer) noexcept;
    std::unique_ptr<Transfer> _transfer;
};

}  // namespace Engine
