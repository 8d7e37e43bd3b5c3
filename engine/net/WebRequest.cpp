// Web requests: what a caller sets and reads. The transfers themselves run in WebTransfer.cpp.
#include "engine/net/WebRequest.h"

#include "engine/net/WebTransfer.h"

#include <algorithm>

namespace Engine {

namespace {

const std::string emptyText;
const std::vector<std::pair<std::string, std::string>> noHeaders;

}  // namespace

std::string_view WebErrorName(WebError error) noexcept {
    switch (error) {
        case WebError::None:
            return "None";
        case WebError::ConnectionError:
            return "ConnectionError";
        case WebError::ProtocolError:
            return "ProtocolError";
        case WebError::DataProcessingError:
            return "DataProcessingError";
        case WebError::Timeout:
            return "Timeout";
        case WebError::Aborted:
            return "Aborted";
    }
    return "Unknown";
}

WebRequest::WebRequest() = default;
WebRequest::WebRequest(std::unique_ptr<Transfer> transfer) noexcept : _transfer(std::move(transfer)) {}
WebRequest::WebRequest(WebRequest&& other) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept = default;
WebRequest::~WebRequest() = default;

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
    if (_transfer && !_transfer->sent) _transfer->stallLimit = std::max(limit, std::chrono::milliseconds{0});
}

std::chrono::milliseconds WebRequest::StallLimit() const noexcept {
    return _transfer ? _transfer->stallLimit : std::chrono::milliseconds{0};
}

void WebRequest::SetMaxBytes(std::int64_t bytes) {
    if (_transfer && !_transfer->sent) _transfer->maxBytes = std::max<std::int64_t>(bytes, 0);
}

std::int64_t WebRequest::MaxBytes() const noexcept { return _transfer ? _transfer->maxBytes : 0; }

void WebRequest::Send() {
    if (_transfer && !_transfer->sent) _transfer->Start();
}

void WebRequest::Abort() {
    if (_transfer && _transfer->sent && !_transfer->done) _transfer->End(WebError::Aborted, "Requete abandonnee");
}

bool WebRequest::IsSent() const noexcept { return _transfer && _transfer->sent; }
bool WebRequest::IsDone() const noexcept { return !_transfer || _transfer->done; }
bool WebRequest::Succeeded() const noexcept { return _transfer && _transfer->done && _transfer->error == WebError::None; }

WebError WebRequest::Error() const noexcept {
    if (!_transfer) return WebError::ConnectionError;
    return _transfer->error;
}

const std::string& WebRequest::ErrorMessage() const noexcept { return _transfer ? _transfer->errorMessage : emptyText; }
const std::string& WebRequest::Url() const noexcept { return _transfer ? _transfer->url : emptyText; }
long WebRequest::StatusCode() const noexcept { return _transfer ? _transfer->status : 0; }

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    if (!_transfer) return std::nullopt;
    for (const auto& [key, value] : _transfer->headers) {
        if (Transfer::EqualsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

const std::vector<std::pair<std::string, std::string>>& WebRequest::ResponseHeaders() const noexcept {
    return _transfer ? _transfer->headers : noHeaders;
}

const std::string& WebRequest::Text() const noexcept { return _transfer ? _transfer->body : emptyText; }
std::int64_t WebRequest::DownloadedBytes() const noexcept { return _transfer ? _transfer->received : 0; }

float WebRequest::DownloadProgress() const noexcept {
    if (!_transfer) return 0.0f;
    if (_transfer->done && _transfer->error == WebError::None) return 1.0f;
    if (_transfer->expected <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(_transfer->received) / static_cast<double>(_transfer->expected)));
}

OperationWait WebRequest::operator co_await() {
    Send();
    return OperationWait{_transfer.get()};
}

}  // namespace Engine
