// The certificate bundle the build ships in the assets is what every HTTPS transfer trusts once the
// game's entry installed its network settings: a loopback TLS server signed by an authority of the
// test's own is refused with the shipped bundle and accepted once that authority is in it.
#include "support/SecureProbe.h"
#include "support/TestCertificates.h"

#include "app/GameAssets.h"
#include "gameplay/assets/AssetFolder.h"

#include "engine/assets/AssetSource.h"
#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/LogCapture.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using namespace std::chrono_literals;
using Engine::WebRequest;
using Tovrelune::App::GameAssets;

namespace {

// Each test runs a loopback HTTPS server, chooses the assets the game will load, and calls
// GameAssets::Load, InstallNetworkSettings and Probe in that order, because the probe's outcome
// depends on what was installed. The trusted certificates and the current asset source are static
// state shared by the whole process, so TearDown resets both.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

struct ShippedTrust : ::testing::Test {
    Engine::Headless::TestEnvironment device;
    TestSupport::TestCertificates certificates;
    // Built from members of certificates, which must therefore stay declared above it.
    httplib::SSLServer server{certificates.server, certificates.serverKey};
    std::thread thread;
    int port = 0;

    void SetUp() override {
        server.Get("/generate_204",
                   [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        // One request per connection, so no server worker lingers on an idle connection when the
        // test stops.
        server.set_keep_alive_max_count(1);
        // Binding here, before the thread starts, makes the port known to Probe; the system picks
        // a free one, so parallel runs do not collide.
        port = server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop(), hence the thread; the wait below keeps a probe or
        // stop() from coming before the server runs.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        // Stopping must precede the join, which would otherwise wait forever for the listening
        // loop.
        server.stop();
        thread.join();
        WebRequest::SetTrustedCertificates({});
        Engine::AssetSource::SetCurrent(std::nullopt);
    }
    WebRequest Probe() { return TestSupport::SecureProbe(port, "/generate_204"); }
};

}  // namespace

TEST_F(ShippedTrust, TheBuildShipsDebiansAuthoritiesAndTheGameTrustsExactlyThem) {
    const std::string shipped =
        ReadFile(std::filesystem::path(TOVRELUNE_BUILD_ASSETS) / GameAssets::TrustedCertificatesFile);
    std::size_t authorities = 0;
    // The ++at steps past the marker just found; without it find would return the same position
    // endlessly.
    for (std::size_t at = 0; (at = shipped.find("-----BEGIN CERTIFICATE-----", at)) != std::string::npos; ++at)
        ++authorities;
    // An unreadable file reads as an empty string and fails here, so the equality below cannot
    // pass unnoticed on two empty texts.
    EXPECT_GT(authorities, 100u) << "the Mozilla set as Debian packages it";
    EXPECT_NE(shipped.find("ISRG_Root_X1"), std::string::npos);

    // From the packed assets, as a phone reads them.
    Engine::AssetSource::SetCurrent(Engine::AssetSource::Archive(TOVRELUNE_PACKED_ASSETS));
    const GameAssets assets = GameAssets::Load();
    assets.InstallNetworkSettings();
    EXPECT_EQ(WebRequest::TrustedCertificates(), shipped);
    const WebRequest refused = Probe();
    // The error kind alone would also fit an unreachable server; the message must mention the
    // certificate too.
    EXPECT_EQ(refused.Error(), Engine::WebError::ConnectionError) << refused.ErrorMessage();
    EXPECT_NE(refused.ErrorMessage().find("certificate"), std::string::npos) << refused.ErrorMessage();
}

TEST_F(ShippedTrust, AnAuthorityAddedToTheShippedBundleIsTrustedThroughTheGamesOwnPath) {
    const std::filesystem::path folder = std::filesystem::path(device.Folder()) / "assets";
    std::filesystem::create_directories(folder);
    // The test changes a copy, leaving the build's own assets as they were for other tests.
    std::filesystem::copy(TOVRELUNE_BUILD_ASSETS, folder, std::filesystem::copy_options::recursive);
    // Append mode keeps the shipped authorities, and the temporary stream closes at the end of the
    // statement, before Load reads the file.
    std::ofstream(folder / GameAssets::TrustedCertificatesFile, std::ios::app) << certificates.AuthorityPem();
    Tovrelune::Gameplay::AssetFolder::Set(folder);
    const GameAssets assets = GameAssets::Load();
    assets.InstallNetworkSettings();
    const WebRequest accepted = Probe();
    EXPECT_TRUE(accepted.Succeeded()) << accepted.ErrorMessage();
    EXPECT_EQ(accepted.StatusCode(), 204);
}

TEST_F(ShippedTrust, WithoutABundleTheLogSaysSoAndNothingOfOursIsTrusted) {
    const std::filesystem::path folder = std::filesystem::path(device.Folder()) / "assets";
    std::filesystem::create_directories(folder);
    std::filesystem::copy(TOVRELUNE_BUILD_ASSETS, folder, std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder / GameAssets::TrustedCertificatesFile);
    Tovrelune::Gameplay::AssetFolder::Set(folder);
    // Must exist before the load and the install, whose messages it collects.
    Engine::LogCapture log(false);
    const GameAssets assets = GameAssets::Load();
    assets.InstallNetworkSettings();
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "[Assets] certs/ca-bundle.pem : fichier absent de " + folder.string()))
        << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Web] Aucun certificat d'autorite livre avec le jeu"));
    EXPECT_TRUE(WebRequest::TrustedCertificates().empty());
    EXPECT_FALSE(Probe().Succeeded());
}
