// A web request's transfer, shared by the request's face (WebRequest.cpp) and the code that runs
// it over libcurl (WebTransfer.cpp). Only those two include it.
#pragma once

#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One request's libcurl handle, its callbacks and what came back. Its fields are read by
// WebRequest's getters; the transfer itself only runs in WebTransfer.cpp.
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
    bool sent = false;
    bool done = false;
    bool bodyRefused = false;
    bool tooLarge = false;
    std::chrono::steady_clock::time_point lastActivity;
    WebError error = WebError::None;
    std::string errorMessage;
    long status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::int64_t received = 0;
    std::int64_t expected = -1;
    char curlError[CURL_ERROR_SIZE] = {};

    bool IsDone() const noexcept override { return done; }
    ~Transfer() override;

    void Start();
    void Finish(CURLcode code);
    void End(WebError endError, std::string message);
    void ReleaseHandle() noexcept;
    void CloseFile(bool keep) noexcept;
    bool Stalled(std::chrono::steady_clock::time_point now) const noexcept;

    // Header names and URL schemes compare without regard to case.
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept;

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
};

}  // namespace Engine
