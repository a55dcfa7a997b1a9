/*
 * Covers the version text parser, the comparison that decides whether an update is offered, and
 * the HTTP check that fetches the latest version. Parser and comparison are called directly; the
 * check runs against a local server whose reply is fixed when it is built, and its result arrives
 * through a signal. The expected outcomes depend on quoveraVersionText: they hold for a running
 * version of 2027.0.1 and need revising when it is raised.
 */
#include "local_http_server.h"
#include "update_check.h"
#include "version_checker.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(VersionChecker, ParsesTheVersionGrammar)
{
    struct Case {
        const char* text;
        int major, minor, patch, beta;
        bool valid;
    };
    // A version without beta number gets 1000000, so it ranks above its betas: 2027.0.1b3 is older
    // than 2027.0.1. Blanks around the text are dropped, but a prefix, a trailing word, a single
    // number or one too large for an int makes it invalid, with zero in each component.
    const Case cases[] = {
        {"2027.0", 2027, 0, 0, 1000000, true},     {"2027.0.1", 2027, 0, 1, 1000000, true},
        {" 2027.0.1b3\n", 2027, 0, 1, 3, true},    {"2027.1B12", 2027, 1, 0, 12, true},
        {"v2027.0.1", 0, 0, 0, 0, false},          {"2027", 0, 0, 0, 0, false},
        {"2027.0.1 beta", 0, 0, 0, 0, false},      {"", 0, 0, 0, 0, false},
        {"99999999999.0", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const ParsedVersion v = VersionChecker::parseVersion(QString::fromLatin1(c.text));
        EXPECT_EQ(v.valid, c.valid) << c.text;
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        EXPECT_EQ(v.patch, c.patch) << c.text;
        EXPECT_EQ(v.beta, c.beta) << c.text;
    }
}

TEST(VersionChecker, ComparesComponentByComponentAndSignals)
{
    struct Case {
        const char* latest;
        bool newer;
    };
    const Case cases[] = {{"2027.0.2", true},   {"2027.0.1", false},  {"2027.0.1\n", false},
                          {"2027.0.1b5", false}, {"2027.0.2b1", true}, {"2027.1", true},
                          {"2026.9.9", false},  {"Version 2027.9 is out", false}, {"", false},
                          {"2028.0", true}};
    for (const Case& c : cases) {
        VersionChecker checker;
        // The spies must exist before the comparison, which emits its signal during the call.
        // Exactly one of the two signals is expected, also for text that cannot be parsed.
        QSignalSpy newer(&checker, &VersionChecker::updateAvailable);
        QSignalSpy none(&checker, &VersionChecker::noUpdateAvailable);
        // Catches what the comparison prints. GoogleTest allows one capture at a time, so each has
        // to be fetched before the next begins.
        testing::internal::CaptureStdout();
        EXPECT_EQ(checker.isNewerVersion(QString::fromLatin1(c.latest), QString::fromLatin1(quoveraVersionText)),
                  c.newer)
            << c.latest;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(newer.count(), c.newer ? 1 : 0) << c.latest;
        EXPECT_EQ(none.count(), c.newer ? 0 : 1) << c.latest;
        if (std::string(c.latest).empty())
            EXPECT_EQ(out, "no update found\n");
    }
}

using FakeServer = testsupport::LocalHttpServer;

QByteArray httpOk(const QByteArray& body)
{
    return FakeServer::plainText("200 OK", body);
}

struct Result {
    UpdateCheck::Outcome outcome = UpdateCheck::Outcome::Failed;
    QString latest;
    // Tells a check that reported Failed from one that sent no signal, since outcome starts as
    // Failed.
    bool arrived = false;
};

// Runs one check to its end and returns what it signalled. The server has to live until then, so
// the caller owns it.
Result runCheck(FakeServer& server, int timeoutMs = 5000)
{
    UpdateCheck check;
    check.setServer(server.url());
    check.setTimeoutMs(timeoutMs);
    QSignalSpy spy(&check, &UpdateCheck::finished);
    testing::internal::CaptureStdout();
    check.start(QString::fromLatin1(quoveraVersionText));
    // Waits 5 s longer than the check's own limit, so that a timeout is reported by the check and
    // not by the spy.
    const bool arrived = spy.wait(timeoutMs + 5000);
    testing::internal::GetCapturedStdout();
    Result r;
    // A second signal counts as an error too, as it would mean the check finished twice.
    r.arrived = arrived && spy.count() == 1;
    if (r.arrived) {
        r.outcome = spy.at(0).at(0).value<UpdateCheck::Outcome>();
        r.latest = spy.at(0).at(1).toString();
    }
    return r;
}

TEST(UpdateCheck, AnswersFromALocalServer)
{
    struct Case {
        QByteArray response;
        UpdateCheck::Outcome expected;
    };
    // Text that offers no newer version means no update, even when empty. An error status or a
    // body of 1 MiB (1 << 20 bytes) is a failed check.
    const Case cases[] = {
        {httpOk("2027.0.2"), UpdateCheck::Outcome::UpdateAvailable},
        {httpOk("2027.0.1\n"), UpdateCheck::Outcome::NoUpdate},
        {httpOk("2026.9.9"), UpdateCheck::Outcome::NoUpdate},
        {httpOk("2027.0.1b5"), UpdateCheck::Outcome::NoUpdate},
        {httpOk("2027.0.2b1"), UpdateCheck::Outcome::UpdateAvailable},
        {httpOk(""), UpdateCheck::Outcome::NoUpdate},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found",
         UpdateCheck::Outcome::Failed},
        {httpOk(QByteArray(1 << 20, '9')), UpdateCheck::Outcome::Failed},
    };
    for (const Case& c : cases) {
        FakeServer server(c.response);
        ASSERT_TRUE(server.isListening());
        const Result r = runCheck(server);
        ASSERT_TRUE(r.arrived);
        // Only the first 60 bytes go into the message, which keeps the 1 MiB reply out of the log.
        EXPECT_EQ(r.outcome, c.expected) << c.response.left(60).toStdString();
        EXPECT_TRUE(server.request.startsWith("GET /versione2027.txt HTTP/1.1"));
    }
}

TEST(UpdateCheck, SilentServerTimesOut)
{
    // With parentheses around QByteArray() this line would declare a function; the braces make it
    // an object. An empty reply means the server stays silent, so the 300 ms limit ends the check.
    FakeServer server{QByteArray()};
    const Result r = runCheck(server, 300);
    ASSERT_TRUE(r.arrived);
    EXPECT_EQ(r.outcome, UpdateCheck::Outcome::Failed);
}

TEST(UpdateCheck, UnreachableServerFails)
{
    UpdateCheck check;
    QTcpServer probe;
    // Port 0 lets the system pick a free port. It has to be read before close(), after which
    // serverPort() returns 0.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close(); // nothing listens there now
    check.setServer(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    QSignalSpy spy(&check, &UpdateCheck::finished);
    check.start(QString::fromLatin1(quoveraVersionText));
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_EQ(spy.at(0).at(0).value<UpdateCheck::Outcome>(), UpdateCheck::Outcome::Failed);
}

} // namespace
