// The Qt mail link on real sockets against a server on loopback: plain, TLS from the first byte
// and STARTTLS, a certificate refused with its fingerprint or taken because it was accepted, and
// one answer at most for the end of every connection.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <functional>
#include <memory>

#include "net/qt_mail_link.h"

namespace ardentix {
namespace {

using Kind = LinkAnswer::Kind;
using Kinds = std::vector<Kind>;

// A self-signed certificate for localhost and 127.0.0.1, valid until 2126, and its key.
constexpr const char* kKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQguPGOOboO/ErLW3R2
k/S4Bm3KfQlJCNaJgJjrmjGY1iihRANCAAS8aD1zYFOJo1BW5uZPI7TLvJNHFXXZ
IxLbSqqKPBqlhG9m8/8VQX4Sw1DuCuozKts2+vS6TvsBDjtszlUDdeC1
-----END PRIVATE KEY-----
)";
constexpr const char* kCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBmzCCAUGgAwIBAgIUeDQTsqG+AJO7PAa+bphupW5azHkwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTIwNzE5MDgxM1oYDzIxMjYxMTEz
MTkwODEzWjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAS8aD1zYFOJo1BW5uZPI7TLvJNHFXXZIxLbSqqKPBqlhG9m8/8VQX4S
w1DuCuozKts2+vS6TvsBDjtszlUDdeC1o28wbTAdBgNVHQ4EFgQU3600HXFFN+XP
AY4ppwsLPNR6fTQwHwYDVR0jBBgwFoAU3600HXFFN+XPAY4ppwsLPNR6fTQwDwYD
VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARhwR/AAABgglsb2NhbGhvc3QwCgYIKoZI
zj0EAwIDSAAwRQIgTPg5En2Gl6vzeLZ5u2rk3GSVxx00hpfIYHZcBxb+0V4CIQCg
+Kx+hBuSEEY5B2ZILftQs3XxwE+4XWVKAnFbYoNcmA==
-----END CERTIFICATE-----
)";
// Its SHA-256 fingerprint, as openssl x509 -fingerprint -sha256 gives it.
constexpr const char* kFingerprint =
    "9b65a1137c38a6fd2c3e49c5ae11aa503e1d328ae2c0b88098aa0aa855182169";
constexpr const char* kSelfSigned = "The certificate is self-signed, and untrusted";

// One connection at a time: plain, encrypted at once, or encrypted once the client has written
// "STARTTLS" (answered "220 go"), or silent. It greets when the connection is ready and keeps
// what it receives.
class Server : public QTcpServer {
  public:
    enum class Mode { Plain, Tls, StartTls, Silent };

    explicit Server(Mode mode) : mode_(mode) { listen(QHostAddress::LocalHost); }
    std::string Address() const { return "127.0.0.1"; }
    int Port() const { return serverPort(); }

    QByteArray received;
    QSslSocket* peer = nullptr;

  protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        peer = socket;
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(QSslCertificate(QByteArray(kCertificate)));
        socket->setPrivateKey(QSslKey(QByteArray(kKey), QSsl::Ec));
        QObject::connect(socket, &QSslSocket::readyRead, this, [this, socket] {
            received += socket->readAll();
            if (mode_ == Mode::StartTls && received.endsWith("STARTTLS\r\n")) {
                socket->write("220 go\r\n");
                socket->flush();
                socket->startServerEncryption();
            }
        });
        QObject::connect(socket, &QSslSocket::encrypted, this,
                         [socket] { socket->write("250 secret hello\r\n"); });
        if (mode_ == Mode::Tls) {
            socket->startServerEncryption();
        } else if (mode_ != Mode::Silent) {
            socket->write("220 plain hello\r\n");
        }
    }

  private:
    Mode mode_;
};

class QtMailLinkOnLoopback : public ::testing::Test {
  protected:
    QtMailLinkOnLoopback() {
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        link = std::make_unique<QtMailLink>([this](const LinkAnswer& a) { answers.push_back(a); });
    }
    ~QtMailLinkOnLoopback() override { link.reset(); }

    // Runs the event loop until done, or for at most ms milliseconds; false when it never was.
    static bool waitFor(const std::function<bool()>& done, int ms = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    bool waitForAnswer(Kind kind) {
        return waitFor([this, kind] {
            for (const LinkAnswer& a : answers)
                if (a.kind == kind) return true;
            return false;
        });
    }
    // Lets whatever is still on its way arrive.
    static void settle() {
        waitFor([] { return false; }, 300);
    }
    // The answers so far without the counts of written bytes, which come in any pieces.
    Kinds kinds() const {
        Kinds k;
        for (const LinkAnswer& a : answers)
            if (a.kind != Kind::Written) k.push_back(a.kind);
        return k;
    }
    const LinkAnswer& last(Kind kind) const {
        for (auto it = answers.rbegin(); it != answers.rend(); ++it)
            if (it->kind == kind) return *it;
        static const LinkAnswer none{Kind::Closed, "(none)"};
        return none;
    }
    std::string receivedText() const {
        std::string text;
        for (const LinkAnswer& a : answers)
            if (a.kind == Kind::Received) text += a.text;
        return text;
    }

    std::vector<LinkAnswer> answers;
    std::unique_ptr<QtMailLink> link;

  private:
    int argc_ = 1;
    char name_[8] = "tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

TEST_F(QtMailLinkOnLoopback, APlainConnectionCarriesBytesBothWaysAndEndsOnce) {
    Server server(Server::Mode::Plain);
    link->Open(server.Address(), server.Port(), nullptr);
    EXPECT_TRUE(answers.empty());  // never from inside the request
    ASSERT_TRUE(waitFor([&] { return receivedText() == "220 plain hello\r\n"; }));
    link->Write("EHLO x\r\n");
    ASSERT_TRUE(waitFor([&] { return server.received == "EHLO x\r\n"; }));
    ASSERT_TRUE(waitForAnswer(Kind::Written));
    server.peer->disconnectFromHost();
    ASSERT_TRUE(waitForAnswer(Kind::Closed));
    settle();
    EXPECT_EQ(kinds(), (Kinds{Kind::Opened, Kind::Received, Kind::Closed}));
}

TEST_F(QtMailLinkOnLoopback, TlsFromTheFirstByteRefusesAnUntrustedCertificateWithItsFingerprint) {
    Server server(Server::Mode::Tls);
    const TlsPeer peer{"127.0.0.1", ""};
    link->Open(server.Address(), server.Port(), &peer);
    ASSERT_TRUE(waitForAnswer(Kind::TlsFailed));
    settle();
    // No Opened before it, and no Closed after it: the failure is the connection's end.
    EXPECT_EQ(kinds(), Kinds{Kind::TlsFailed});
    EXPECT_EQ(last(Kind::TlsFailed).text, kSelfSigned);
    EXPECT_EQ(last(Kind::TlsFailed).fingerprint, kFingerprint);

    // Checked against the name as typed: a name the certificate does not hold adds its reason.
    answers.clear();
    const TlsPeer other{"mail.example.org", ""};
    link->Open(server.Address(), server.Port(), &other);
    ASSERT_TRUE(waitForAnswer(Kind::TlsFailed));
    EXPECT_EQ(last(Kind::TlsFailed).text,
              "The host name did not match any of the valid hosts for this certificate; " +
                  std::string(kSelfSigned));
}

TEST_F(QtMailLinkOnLoopback, AnAcceptedCertificateIsTakenAndCarriesTheDialogue) {
    Server server(Server::Mode::Tls);
    // Accepted as the user saw it, in either case, even for another name.
    const TlsPeer peer{"mail.example.org", QString(kFingerprint).toUpper().toStdString()};
    link->Open(server.Address(), server.Port(), &peer);
    ASSERT_TRUE(waitFor([&] { return receivedText() == "250 secret hello\r\n"; }));
    EXPECT_EQ(kinds().front(), Kind::Opened);
    link->Write("QUIT\r\n");
    ASSERT_TRUE(waitFor([&] { return server.received == "QUIT\r\n"; }));

    // One digit off is another certificate.
    answers.clear();
    std::string wrong = kFingerprint;
    wrong.back() = '0';
    const TlsPeer almost{"127.0.0.1", wrong};
    link->Open(server.Address(), server.Port(), &almost);
    ASSERT_TRUE(waitForAnswer(Kind::TlsFailed));
    EXPECT_EQ(last(Kind::TlsFailed).fingerprint, kFingerprint);
}

TEST_F(QtMailLinkOnLoopback, StartTlsEncryptsTheOpenConnection) {
    Server server(Server::Mode::StartTls);
    link->Open(server.Address(), server.Port(), nullptr);
    ASSERT_TRUE(waitFor([&] { return receivedText() == "220 plain hello\r\n"; }));
    link->Write("STARTTLS\r\n");
    ASSERT_TRUE(waitFor([&] { return receivedText() == "220 plain hello\r\n220 go\r\n"; }));
    link->StartTls({"127.0.0.1", kFingerprint});
    ASSERT_TRUE(waitForAnswer(Kind::Encrypted));
    ASSERT_TRUE(waitFor([&] { return receivedText().ends_with("250 secret hello\r\n"); }));
    link->Write("EHLO again\r\n");
    ASSERT_TRUE(waitFor([&] { return server.received.endsWith("EHLO again\r\n"); }));
    EXPECT_EQ(kinds(), (Kinds{Kind::Opened, Kind::Received, Kind::Received, Kind::Encrypted,
                              Kind::Received}));

    // Not accepted: refused with the reasons and the fingerprint, and nothing after that.
    answers.clear();
    link->Open(server.Address(), server.Port(), nullptr);
    ASSERT_TRUE(waitForAnswer(Kind::Received));
    link->Write("STARTTLS\r\n");
    ASSERT_TRUE(waitFor([&] { return receivedText().ends_with("220 go\r\n"); }));
    link->StartTls({"127.0.0.1", ""});
    ASSERT_TRUE(waitForAnswer(Kind::TlsFailed));
    settle();
    EXPECT_EQ(kinds().back(), Kind::TlsFailed);
    EXPECT_EQ(last(Kind::TlsFailed).text, kSelfSigned);
    EXPECT_EQ(last(Kind::TlsFailed).fingerprint, kFingerprint);
}

TEST_F(QtMailLinkOnLoopback, AServerWithoutTlsFailsTheHandshakeWithoutAFingerprint) {
    Server server(Server::Mode::Plain);
    const TlsPeer peer{"127.0.0.1", ""};
    link->Open(server.Address(), server.Port(), &peer);
    ASSERT_TRUE(waitForAnswer(Kind::TlsFailed));
    settle();
    EXPECT_EQ(kinds(), Kinds{Kind::TlsFailed});
    EXPECT_FALSE(last(Kind::TlsFailed).text.empty());
    EXPECT_EQ(last(Kind::TlsFailed).fingerprint, "");

    // Nobody listening: the connection failed, encrypted or not.
    answers.clear();
    const int port = server.Port();
    server.close();
    link->Open("127.0.0.1", port, &peer);
    ASSERT_TRUE(waitForAnswer(Kind::OpenFailed));
    settle();
    EXPECT_EQ(kinds(), Kinds{Kind::OpenFailed});
}

TEST_F(QtMailLinkOnLoopback, ACloseDuringTheHandshakeLeavesNothingToAnswer) {
    // The server takes the client's first handshake message and says nothing.
    Server server(Server::Mode::Silent);
    const TlsPeer peer{"127.0.0.1", ""};
    link->Open(server.Address(), server.Port(), &peer);
    ASSERT_TRUE(waitFor([&] { return !server.received.isEmpty(); }));
    EXPECT_TRUE(answers.empty());
    link->Close();
    settle();
    EXPECT_TRUE(answers.empty());

    // A new connection at once: the old one's failure is never heard of.
    Server plain(Server::Mode::Plain);
    Server tls(Server::Mode::Tls);
    link->Open(tls.Address(), tls.Port(), &peer);
    link->Open(plain.Address(), plain.Port(), nullptr);
    ASSERT_TRUE(waitForAnswer(Kind::Received));
    settle();
    EXPECT_EQ(kinds(), (Kinds{Kind::Opened, Kind::Received}));
}

}  // namespace
}  // namespace ardentix
