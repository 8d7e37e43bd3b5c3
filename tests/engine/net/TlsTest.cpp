// TLS certificates are always verified: a loopback server with a self-signed certificate is refused,
// and one signed by an authority is trusted exactly when that authority is in the bundle handed in.
#include "support/SecureProbe.h"
#include "support/TestCertificates.h"

#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// An RSA key and a certificate signed with that same key, so no separate authority vouches for it.
// The struct owns both OpenSSL objects and frees them in its destructor, so keep it as one local
// that is not copied.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    SelfSigned() {
        key = EVP_RSA_gen(2048);
        certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Both offsets are seconds from the current time: valid from now until 3600 s later, so
        // expiry cannot be what gets the certificate refused.
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        // The first -1 has OpenSSL measure the string itself; the last two arguments append the
        // entry as a new part of the name.
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        // Signing comes last because the signature covers the fields set above; changing one
        // afterwards would invalidate it.
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

}  // namespace

TEST(Tls, SelfSignedServerIsRefusedAsAConnectionError) {
    SelfSigned credentials;
    httplib::SSLServer server(credentials.certificate, credentials.key);
    ASSERT_TRUE(server.is_valid());
    bool served = false;
    server.Get("/probe", [&](const httplib::Request&, httplib::Response& response) {
        served = true;
        response.status = 204;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    const WebRequest request = TestSupport::SecureProbe(port, "/probe");
    server.stop();
    // The join comes before the checks: served is a plain bool written on the server's thread, and
    // a joinable std::thread must not reach its destructor.
    thread.join();

    EXPECT_EQ(request.Error(), WebError::ConnectionError) << request.ErrorMessage();
    EXPECT_FALSE(served);
    // ConnectionError also covers a refused port, so the message has to show that the certificate
    // was the reason.
    EXPECT_NE(request.ErrorMessage().find("certificate"), std::string::npos) << request.ErrorMessage();
}

namespace {

// A loopback HTTPS server whose certificate the test's own authority signed.
struct SignedServer {
    // Declared before server: members are initialised in declaration order, and the server's
    // initialiser reads the certificate and key from here.
    TestSupport::TestCertificates certificates;
    httplib::SSLServer server{certificates.server, certificates.serverKey};
    std::thread thread;
    int port = 0;
    // Counts requests that got through the handshake to the handler; a client that refuses the
    // certificate leaves it unchanged.
    int served = 0;

    SignedServer() {
        server.Get("/probe", [this](const httplib::Request&, httplib::Response& response) {
            ++served;
            response.status = 204;
            response.set_header("Date", "Tue, 22 Dec 2026 10:00:00 GMT");
        });
        // One request per connection, so each probe needs a new handshake and is judged by the
        // bundle set at that moment.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~SignedServer() {
        server.stop();
        thread.join();
        // The bundle is set through a static call and outlives this object, so it is emptied here
        // to keep it from reaching later tests.
        WebRequest::SetTrustedCertificates({});
    }
    WebRequest Probe() { return TestSupport::SecureProbe(port, "/probe"); }
};

}  // namespace

TEST(Tls, AServerIsTrustedExactlyWhenItsAuthorityIsInTheBundleHandedIn) {
    SignedServer web;
    ASSERT_TRUE(web.server.is_valid());
    TestSupport::TestCertificates foreign("Some other CA");

    // Its authority alone, or among others: trusted.
    WebRequest::SetTrustedCertificates(web.certificates.AuthorityPem());
    EXPECT_EQ(WebRequest::TrustedCertificates(), web.certificates.AuthorityPem());
    WebRequest alone = web.Probe();
    EXPECT_TRUE(alone.Succeeded()) << alone.ErrorMessage();
    EXPECT_EQ(alone.StatusCode(), 204);
    // PEM bundles can be joined end to end; the foreign authority comes first, so the search has
    // to go past the first entry.
    WebRequest::SetTrustedCertificates(foreign.AuthorityPem() + web.certificates.AuthorityPem());
    WebRequest among = web.Probe();
    EXPECT_TRUE(among.Succeeded()) << among.ErrorMessage();
    EXPECT_EQ(web.served, 2);

    // A bundle without it: refused before any request reaches the server, with nothing else
    // (the machine's own store) trusted besides the bundle.
    WebRequest::SetTrustedCertificates(foreign.AuthorityPem());
    WebRequest refused = web.Probe();
    EXPECT_EQ(refused.Error(), WebError::ConnectionError) << refused.ErrorMessage();
    EXPECT_NE(refused.ErrorMessage().find("certificate"), std::string::npos) << refused.ErrorMessage();
    // Still the 2 from the probes that succeeded: the refused one added nothing.
    EXPECT_EQ(web.served, 2);
}
