// quorvane-server: the print service. Jobs come in over HTTP as JSON, are
// stored before they are acknowledged, and are printed by worker threads to
// a printer or to a PDF the sender fetches.

#include "model/catalogue.h"
#include "printing/qprinter_device.h"
#include "server/folderwatch.h"
#include "server/jobstore.h"
#include "server/service.h"
#include "server/worker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QTranslator>
#include <cups/cups.h>
#include <algorithm>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

#ifndef QV_VERSION
#define QV_VERSION "1.0.0"
#endif

namespace {

const char *const kUsage =
    "Usage: quorvane-server --tokens FILE --labels DIR [--listen ADDR:PORT] [--state DIR] [--workers N]\n"
    "                       [--watch DIR=LABEL.lbl[@PRINTER]]... [--queue URL] [--cert FILE --key FILE]\n"
    "  --tokens FILE   one \"TOKEN NAME\" a line; the file must be the owner's alone (chmod 600)\n"
    "  --labels DIR    the only folder labels are read from\n"
    "  --listen        address and port, 127.0.0.1:8631 when not given\n"
    "  --state DIR     the job store and the PDFs; $XDG_STATE_HOME/quorvane (~/.local/state/quorvane)\n"
    "  --workers N     printing threads, as many as the processor runs at once when not given\n"
    "  --queue URL     keep the jobs in PostgreSQL (postgresql://USER[:PASSWORD]@HOST:PORT/DB, or\n"
    "                  ?host=/SOCKET/DIR), shared by every server given the same URL\n"
    "  --watch         a folder whose data files (.csv .tsv .txt .xlsx .ods) and job files (.json)\n"
    "                  become jobs of that label, to that printer (a PDF when not given)\n"
    "  --cert FILE     with --key: speak HTTPS only, with this PEM certificate (its chain may follow it)\n"
    "  --key FILE      the certificate's PEM private key, unencrypted\n";

int usage(const QString &message)
{
    std::fprintf(stderr, "quorvane-server: %s\n%s", message.toLocal8Bit().constData(), kUsage);
    return 2;
}

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    (void)!::write(signalPipe[1], &c, 1);
}

// Qt's offscreen platform warns about a missing per-user runtime folder,
// which this program never uses.
QtMessageHandler previousHandler = nullptr;
void filterQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (msg.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler)
        previousHandler(type, context, msg);
}

bool printerKnown(const QString &name)
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    if (!dest)
        return false;
    cupsFreeDests(1, dest);
    return true;
}

// Asks the scheduler itself (CUPS-Get-Printers): its own queues only, at
// once, where the destination list would also wait to browse the network.
QList<TPrinterStatus> listPrinters()
{
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char *const wanted[] = {"printer-name", "printer-state", "printer-state-message",
                                         "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    const char *fallback = cupsGetDefault2(CUPS_HTTP_DEFAULT);
    const QString defaultName = fallback ? QString::fromUtf8(fallback) : QString();
    QList<TPrinterStatus> list;
    TPrinterStatus p;
    // Each printer's attributes come as a group; a separator ends one.
    const auto flush = [&] {
        if (!p.Name.isEmpty()) {
            p.Default = p.Name == defaultName;
            list.append(p);
        }
        p = TPrinterStatus();
    };
    for (ipp_attribute_t *a = response ? ippFirstAttribute(response) : nullptr; a; a = ippNextAttribute(response)) {
        const char *name = ippGetName(a);
        if (!name) {
            flush();
            continue;
        }
        if (ippGetGroupTag(a) != IPP_TAG_PRINTER)
            continue;
        const QByteArray n(name);
        if (n == "printer-name")
            p.Name = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (n == "printer-state")
            p.State = ippGetInteger(a, 0) == IPP_PSTATE_PROCESSING ? QStringLiteral("printing")
                      : ippGetInteger(a, 0) == IPP_PSTATE_STOPPED  ? QStringLiteral("stopped")
                                                                   : QStringLiteral("idle");
        else if (n == "printer-state-message")
            p.Message = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (n == "printer-is-accepting-jobs")
            p.Accepting = ippGetBoolean(a, 0);
    }
    flush();
    ippDelete(response);
    std::sort(list.begin(), list.end(), [](const TPrinterStatus &a, const TPrinterStatus &b) { return a.Name < b.Name; });
    return list;
}

TPrinterOutput openPrinter(const QString &name, QString *error)
{
    auto device = std::make_unique<TQPrinterDevice>(name);
    if (device->IsPdfFallback() || device->Name() != name) {
        *error = PrinterUnusableMessage(name);
        return {};
    }
    TQPrinterDevice *raw = device.get();
    return {std::move(device), [raw] { return raw->JobId() > 0 ? QString::number(raw->JobId()) : QString(); },
            [raw, name] {
                if (raw->JobId() > 0)
                    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), raw->JobId(), 0);
            }};
}

// Asks the scheduler about every job of the queue, printed ones too: a job
// cancelled or aborted there never printed, so it does not count.
QString findPrinterJob(const QString &printer, const QString &storedId, const QString &name, const QDateTime &since)
{
    cups_job_t *jobs = nullptr;
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 0, CUPS_WHICHJOBS_ALL);
    const QByteArray wanted = name.toUtf8();
    QString found;
    for (int i = 0; i < count && found.isEmpty(); ++i) {
        const cups_job_t &j = jobs[i];
        if (j.state == IPP_JSTATE_CANCELED || j.state == IPP_JSTATE_ABORTED)
            continue;
        const bool sameId = !storedId.isEmpty() && storedId == QString::number(j.id);
        const bool sameName = j.title && QByteArray(j.title).startsWith(wanted)
                              && (!since.isValid() || qint64(j.creation_time) >= since.toSecsSinceEpoch());
        if (!sameId && !sameName)
            continue;
        // Killed while the document was being sent: the scheduler holds a job
        // without it, which would never print. It goes, and the job is sent again.
        if (j.state == IPP_JSTATE_HELD && j.size == 0) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), j.id, 0);
            continue;
        }
        found = QString::number(j.id);
    }
    cupsFreeJobs(count, jobs);
    return found;
}

// Qt checks the pair only at the first handshake; asked here, a wrong key
// stops the start instead of every connection.
bool keyFits(const QSslCertificate &certificate, const QByteArray &keyPem)
{
    const QByteArray certPem = certificate.toPem();
    BIO *cb = BIO_new_mem_buf(certPem.constData(), int(certPem.size()));
    BIO *kb = BIO_new_mem_buf(keyPem.constData(), int(keyPem.size()));
    X509 *x509 = cb ? PEM_read_bio_X509(cb, nullptr, nullptr, nullptr) : nullptr;
    EVP_PKEY *pkey = kb ? PEM_read_bio_PrivateKey(kb, nullptr, nullptr, nullptr) : nullptr;
    const bool fits = x509 && pkey && X509_check_private_key(x509, pkey) == 1;
    EVP_PKEY_free(pkey);
    X509_free(x509);
    BIO_free(kb);
    BIO_free(cb);
    ERR_clear_error();
    return fits;
}

// The certificate (and the chain after it) and its key, both PEM; false with
// *error when a file cannot be read or the key does not belong to it.
bool loadTls(const QString &certFile, const QString &keyFile, QSslConfiguration *tls, QString *error)
{
    QFile cf(certFile), kf(keyFile);
    if (!cf.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("Service", "cannot read the certificate %1: %2").arg(certFile, cf.errorString());
        return false;
    }
    if (!kf.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("Service", "cannot read the key %1: %2").arg(keyFile, kf.errorString());
        return false;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromData(cf.readAll(), QSsl::Pem);
    if (chain.isEmpty() || chain.first().isNull()) {
        *error = QCoreApplication::translate("Service", "%1 holds no PEM certificate").arg(certFile);
        return false;
    }
    const QByteArray keyData = kf.readAll();
    QSslKey key;
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        key = QSslKey(keyData, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            break;
    }
    if (key.isNull()) {
        *error = QCoreApplication::translate("Service", "%1 holds no unencrypted PEM private key").arg(keyFile);
        return false;
    }
    if (!keyFits(chain.first(), keyData)) {
        *error = QCoreApplication::translate("Service", "the key %1 does not belong to the certificate %2")
                     .arg(keyFile, certFile);
        return false;
    }
    *tls = QSslConfiguration::defaultConfiguration();
    tls->setLocalCertificateChain(chain);
    tls->setPrivateKey(key);
    tls->setPeerVerifyMode(QSslSocket::VerifyNone);
    return true;
}

void cancelPrinterJob(const QString &printer, const QString &jobId)
{
    cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.section(QLatin1Char('/'), 0, 0).toUtf8().constData(), jobId.toInt(), 0);
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

} // namespace

int main(int argc, char **argv)
{
    previousHandler = qInstallMessageHandler(filterQtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("quorvane-server"));
    QGuiApplication::setOrganizationName(QStringLiteral("Maudrel Software"));
    // The language of the locale, as the command line takes it; English when the
    // catalogue is missing.
    QString language = QStringLiteral("en");
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) {
            language = value.startsWith(QLatin1String("zh")) ? QStringLiteral("zh") : QStringLiteral("en");
            break;
        }
    }
    const std::unique_ptr<QTranslator> catalogue = LoadCatalogue(language);
    if (catalogue)
        QCoreApplication::installTranslator(catalogue.get());

    QString listen = QStringLiteral("127.0.0.1:8631"), state, labels, tokensFile, certFile, keyFile, queue;
    int workers = QThread::idealThreadCount();
    QList<TWatchedFolder> watched;
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == QLatin1String("--version")) {
            std::printf("quorvane-server %s\n", QV_VERSION);
            return 0;
        }
        static const QStringList valued = {QStringLiteral("--listen"), QStringLiteral("--state"),
                                           QStringLiteral("--labels"), QStringLiteral("--tokens"),
                                           QStringLiteral("--workers"), QStringLiteral("--watch"),
                                           QStringLiteral("--cert"), QStringLiteral("--key"), QStringLiteral("--queue")};
        if (!valued.contains(a))
            return usage(QCoreApplication::translate("Service", "unknown argument %1").arg(a));
        if (i + 1 >= args.size())
            return usage(QCoreApplication::translate("Service", "%1 needs a value").arg(a));
        const QString v = args[++i];
        if (a == QLatin1String("--listen"))
            listen = v;
        else if (a == QLatin1String("--state"))
            state = v;
        else if (a == QLatin1String("--labels"))
            labels = v;
        else if (a == QLatin1String("--tokens"))
            tokensFile = v;
        else if (a == QLatin1String("--cert"))
            certFile = v;
        else if (a == QLatin1String("--key"))
            keyFile = v;
        else if (a == QLatin1String("--queue")) {
            QString why;
            if (!CheckQueueUrl(v, nullptr, &why))
                return usage(why);
            queue = v;
        }
        else if (a == QLatin1String("--watch")) {
            QString why;
            if (!ParseWatchedFolder(v, &watched.emplaceBack(), &why))
                return usage(why);
        }
        else {
            bool ok = false;
            workers = v.toInt(&ok);
            if (!ok || workers < 1 || workers > 64)
                return usage(QCoreApplication::translate("Service", "--workers takes a number from 1 to 64: %1").arg(v));
        }
    }
    if (tokensFile.isEmpty())
        return usage(QCoreApplication::translate("Service", "--tokens FILE is needed"));
    if (certFile.isEmpty() != keyFile.isEmpty())
        return usage(QCoreApplication::translate("Service", "--cert and --key go together"));
    if (labels.isEmpty())
        return usage(QCoreApplication::translate("Service", "--labels DIR is needed"));
    if (!QFileInfo(labels).isDir())
        return usage(QCoreApplication::translate("Service", "no such folder: %1").arg(labels));
    const int colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const int port = colon > 0 ? listen.mid(colon + 1).toInt(&portOk) : 0;
    QHostAddress address(listen.left(qMax(colon, 0)).remove(QLatin1Char('[')).remove(QLatin1Char(']')));
    if (!portOk || port < 0 || port > 65535 || address.isNull())
        return usage(QCoreApplication::translate("Service", "--listen takes ADDR:PORT, such as 127.0.0.1:8631: %1").arg(listen));
    if (state.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
        state = QDir(xdg.isEmpty() ? QDir::home().filePath(QStringLiteral(".local/state")) : xdg)
                    .filePath(QStringLiteral("quorvane"));
    }

    TServiceOptions options;
    QString error;
    QSslConfiguration tls;
    if (!certFile.isEmpty() && !loadTls(certFile, keyFile, &tls, &error)) {
        std::fprintf(stderr, "quorvane-server: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    if (!LoadTokens(tokensFile, &options.Tokens, &error)) {
        std::fprintf(stderr, "quorvane-server: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    TWorkerSignal wake;
    options.StateDir = state;
    options.QueueUrl = queue;
    options.LabelsDir = labels;
    options.Version = QStringLiteral(QV_VERSION);
    options.PrinterKnown = printerKnown;
    options.Printers = listPrinters;
    options.JobAdded = [&wake] { wake.Wake(); };
    TJobService service(std::move(options));
    if (!service.Open(&error)) {
        std::fprintf(stderr, "quorvane-server: %s\n", error.toLocal8Bit().constData());
        return 1;
    }

    QHttpServer http;
    // One handler for every path: the service routes, so the answers (and
    // the token check before any of them) live in one place.
    http.setMissingHandler([&service](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        TServiceRequest r;
        bool keepAlive = false;
        r.Method = methodName(request.method());
        r.Path = request.url().path();
        r.Query = request.query();
        for (const auto &[name, value] : request.headers()) {
            if (name.compare("Authorization", Qt::CaseInsensitive) == 0)
                r.Authorization = value;
            else if (name.compare("Idempotency-Key", Qt::CaseInsensitive) == 0)
                r.IdempotencyKey = value;
            else if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                r.BodySize = value.toLongLong();
            else if (name.compare("Connection", Qt::CaseInsensitive) == 0)
                keepAlive = value.compare("keep-alive", Qt::CaseInsensitive) == 0;
        }
        r.Body = request.body();
        TServiceReply reply = service.Handle(r);
        QByteArray body = reply.Body;
        if (!reply.FileName.isEmpty()) {
            QFile file(reply.FileName);
            if (file.open(QIODevice::ReadOnly)) {
                body = file.readAll();
            } else {
                reply.Status = 500;
                reply.ContentType = "application/json";
                body = R"({"error":"cannot read the file"})";
            }
        }
        std::fprintf(stderr, "quorvane-server: %s %s %d\n", r.Method.constData(), r.Path.toUtf8().constData(),
                     reply.Status);
        const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.Status);
        // The connection stays open either way; an HTTP/1.0 client that asked
        // for that (ApacheBench -k) waits for the close unless told so.
        if (keepAlive)
            responder.write(body, {{"Content-Type", reply.ContentType}, {"Connection", "keep-alive"}}, status);
        else
            responder.write(body, {{"Content-Type", reply.ContentType}}, status);
    });
    if (!certFile.isEmpty())
        http.sslSetup(tls);
    const quint16 bound = http.listen(address, quint16(port));
    if (bound == 0) {
        std::fprintf(stderr, "quorvane-server: %s\n",
                     QCoreApplication::translate("Service", "cannot listen on %1").arg(listen).toLocal8Bit().constData());
        return 1;
    }
    QString queueShown;
    if (!queue.isEmpty())
        CheckQueueUrl(queue, &queueShown, nullptr);
    std::fprintf(stderr, "quorvane-server: listening on %s://%s:%u, state %s%s\n", certFile.isEmpty() ? "http" : "https",
                 address.toString().toLocal8Bit().constData(), bound, state.toLocal8Bit().constData(),
                 queueShown.isEmpty() ? "" : (", queue " + queueShown).toLocal8Bit().constData());

    // SIGTERM and SIGINT end the event loop; the workers then finish or hand back their jobs.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return 1;
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);

    std::vector<std::unique_ptr<TFolderWatcher>> watchers;
    for (const TWatchedFolder &folder : watched) {
        watchers.push_back(std::make_unique<TFolderWatcher>(folder, &service));
        if (!watchers.back()->Start(&error)) {
            std::fprintf(stderr, "quorvane-server: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
    }

    RemoveDeadSpools();
    // A PDF cut off by a kill is left under a temporary name; its job is
    // drawn again from the start, so the piece is of no use. No worker runs yet.
    const QDir pdfs(QDir(state).filePath(QStringLiteral("pdf")));
    for (const QString &name : pdfs.entryList(QDir::Files))
        if (!name.endsWith(QLatin1String(".pdf")))
            QFile::remove(pdfs.filePath(name));
    // PDFs are kept for a day; the check runs hourly.
    const auto removeOldPdfs = [state] {
        TJobService::RemoveOldPdfs(state, QDateTime::currentDateTimeUtc().addSecs(-TJobService::PdfKeepSeconds));
    };
    removeOldPdfs();
    QTimer pdfTimer;
    QObject::connect(&pdfTimer, &QTimer::timeout, &app, removeOldPdfs);
    pdfTimer.start(3600 * 1000);
    // The owner names stay the same across restarts, so each worker takes
    // back what it held when the server died. On a shared queue the state
    // folder tells two servers on one machine apart (they share the queue,
    // not the folder); a store of one server's own keeps the plain names.
    QString owner = QSysInfo::machineHostName() + QLatin1Char('/');
    if (!queue.isEmpty())
        owner += QString::fromLatin1(QCryptographicHash::hash(QDir(state).absolutePath().toUtf8(),
                                                              QCryptographicHash::Sha1)
                                         .toHex()
                                         .left(8))
            + QLatin1Char('/');
    std::vector<std::unique_ptr<TPrintWorker>> threads;
    for (int i = 0; i < workers; ++i) {
        threads.push_back(std::make_unique<TPrintWorker>(state, labels, owner + QString::number(i + 1), openPrinter,
                                                         &wake, findPrinterJob, cancelPrinterJob));
        threads.back()->SetQueue(queue);
        threads.back()->start();
    }
    const int status = app.exec();
    wake.Stop();
    for (auto &t : threads)
        t->wait();
    std::fprintf(stderr, "quorvane-server: stopped\n");
    return status;
}
