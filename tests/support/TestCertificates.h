// Certificates made at test time for loopback TLS servers: a certificate authority of the test's
// own, and a server certificate for 127.0.0.1 signed by it. A client trusts the server exactly
// when the authority's PEM text is in the bundle it was handed.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <string>

namespace TestSupport {

class TestCertificates {
public:
    // `authorityName` tells two authorities apart in the logs.
    explicit TestCertificates(const std::string& authorityName = "Tovrelune test CA") {
        authorityKey = EVP_RSA_gen(2048);
        authority = Make(authorityName, authorityKey, nullptr, authorityKey, 1);
        Extend(authority, authority, NID_basic_constraints, "critical,CA:TRUE");
        Extend(authority, authority, NID_key_usage, "critical,keyCertSign,cRLSign");
        Sign(authority, authorityKey);

        serverKey = EVP_RSA_gen(2048);
        server = Make("127.0.0.1", serverKey, authority, authorityKey, 2);
        Extend(server, authority, NID_subject_alt_name, "IP:127.0.0.1");
        Extend(server, authority, NID_basic_constraints, "critical,CA:FALSE");
        Sign(server, authorityKey);
    }
    ~TestCertificates() {
        X509_free(server);
        EVP_PKEY_free(serverKey);
        X509_free(authority);
        EVP_PKEY_free(authorityKey);
    }
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // The authority as PEM text, to put in a bundle.
    std::string AuthorityPem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, authority);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        std::string pem(data, static_cast<std::size_t>(length));
        BIO_free(bio);
        return pem;
    }

    EVP_PKEY* authorityKey = nullptr;
    X509* authority = nullptr;
    EVP_PKEY* serverKey = nullptr;
    X509* server = nullptr;

private:
    static X509* Make(const std::string& subject, EVP_PKEY* key, X509* issuer, EVP_PKEY*, long serial) {
        X509* certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(subject.c_str()),
                                   -1, -1, 0);
        X509_set_issuer_name(certificate, issuer != nullptr ? X509_get_subject_name(issuer) : name);
        return certificate;
    }
    static void Extend(X509* certificate, X509* issuer, int nid, const char* value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    static void Sign(X509* certificate, EVP_PKEY* key) { X509_sign(certificate, key, EVP_sha256()); }
};

}  // namespace TestSupport
