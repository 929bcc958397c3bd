// The database clients, the XML and spreadsheet libraries (libxml2, libzip), libcurl, the CUPS client,
// OpenSSL's libcrypto and libqrencode, loaded when the program first uses them instead of at process start:
// they and their dependencies (Kerberos, LDAP, GnuTLS, SSH, RTMP, Avahi ...) cost milliseconds that the
// login window need not wait for. Each routine of a client library the program calls is defined here and
// forwards to the library's own, looked up once. A library that cannot be loaded raises the database
// error of a failed connection.
#include "app/bvCargaTardia.h"
#include "platform/db/DbError.h"

// The routines are defined here under their own names: curl's type-checking macros would hide them.
#define CURL_DISABLE_TYPECHECK
#include <cups/cups.h>
#include <curl/curl.h>
#include <libpq-fe.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <mysql.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ecdsa.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>
#include <openssl/x509.h>
#include <qrencode.h>
#include <zip.h>

#include <dlfcn.h>

#include <cstdarg>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The single way out for each failure here: Carrega calls it when a library does not open and
// Simbolo when a routine is not found. The ConnectFailed kind is used whichever library is
// concerned, so a missing libcurl or libzip reaches the caller as the same exception type as a
// refused database connection. Being noreturn, it lets both callers go on after their null checks
// with a pointer that is set.
[[noreturn]] void Falha(const QString& texto)
{
  throw bv::db::EDatabaseError(texto, {}, 0, bv::db::EDatabaseError::Kind::ConnectFailed);
}

// One shared library to open on demand. The constants of this type are passed to the templates
// below by reference, so the object itself, not its text, tells one library from another: each
// constant gets its own handle. That use needs objects with static storage, which is why they
// stand at namespace scope.
struct Biblioteca {
  // The name handed to dlopen. It has no slash, so the dynamic loader searches its usual library
  // paths, and it ends in the library's ABI number, as the 5 of libpq.so.5. The headers included
  // above have to describe that same ABI, because the forwarding signatures are taken from them
  // and nothing compares them at run time.
  const char* arquivo;
  // The name put into the error messages, never used for loading. It is read as Latin-1, so it
  // should stay within that character set.
  const char* nome;
};
// The one library that IniciaCargaBanco also loads ahead of use, on a thread of its own. The
// others are opened by the first call of one of their routines, in the thread that makes the call.
constexpr Biblioteca kLibpq{"libpq.so.5", "PostgreSQL"};
constexpr Biblioteca kMariadb{"libmariadb.so.3", "MariaDB"};
constexpr Biblioteca kXml{"libxml2.so.2", "libxml2"};
constexpr Biblioteca kZip{"libzip.so.4", "libzip"};
constexpr Biblioteca kCurl{"libcurl.so.4", "libcurl"};
constexpr Biblioteca kCups{"libcups.so.2", "CUPS"};
// Other libraries may bring libcrypto in as their own dependency. When a library with this soname
// is already in the process, dlopen returns a handle to that copy and does not load a second one.
constexpr Biblioteca kCrypto{"libcrypto.so.3", "OpenSSL"};
constexpr Biblioteca kQr{"libqrencode.so.4", "libqrencode"};

// Opens the library and returns its handle, which is never null since a failure throws. Aberta is
// its only caller and keeps the handle; nothing calls dlclose, as the routine addresses stored by
// the forwarding functions must stay valid until the process ends.
void* Carrega(const Biblioteca& b)
{
  // RTLD_NOW resolves the library's own undefined symbols during this call, so an unmet dependency
  // gives a null handle here and can be reported, where lazy binding would end the process at some
  // later call. RTLD_LOCAL keeps the library's names out of the global scope; they are reached
  // through the handle, which matters as this file defines functions of the same names.
  void* h = ::dlopen(b.arquivo, RTLD_NOW | RTLD_LOCAL);
  // dlerror describes the latest failure of the dl routines and clears it when read, so it is read
  // straight after dlopen, before any other such call. For kZip the message begins "Biblioteca do
  // libzip não carregada: " and goes on with the loader's own text, which comes in the system's
  // 8-bit encoding.
  if (!h)
    Falha(QStringLiteral("Biblioteca do %1 não carregada: %2")
              .arg(QLatin1String(b.nome), QString::fromLocal8Bit(::dlerror())));
  return h;
}

// Gives the library's handle, loading it on the first request. Each constant used as B makes a
// separate instance of this function with its own static, so libpq and libxml2 load independently
// and a failure of one does not touch the other.
template <const Biblioteca& B>
void* Aberta()
{
  // The language runs this initialisation once even when several threads arrive together: one
  // loads and the rest wait for it. If Carrega throws, the static remains uninitialised and the
  // next call tries the load again. IniciaCargaBanco depends on both: a connection made during the
  // early load waits for it, and a load that failed there is repeated, with its error, by the
  // first real call.
  static void* const h = Carrega(B);
  return h;
}

// Finds the address of an exported name, a function for Rotina or a variable for LiberaXml, and
// loads the library first if need be. The result is never null. It does not remember anything
// itself: its callers keep the address in a static of their own, so the search by name is not
// repeated on each call.
template <const Biblioteca& B>
void* Simbolo(const char* nome)
{
  // The search goes through the library's own handle, not the global scope. A global search could
  // find the function of the same name defined in this file, which would then forward to itself
  // without end.
  void* r = ::dlsym(Aberta<B>(), nome);
  // A library that opens can still lack a routine, for instance a libpq.so.5 built without
  // pipeline support. Loading it succeeds, and the error "Rotina PQenterPipelineMode ausente na
  // biblioteca do PostgreSQL" comes at the first call of that routine, while the other routines go
  // on working.
  if (!r)
    Falha(QStringLiteral("Rotina %1 ausente na biblioteca do %2").arg(QLatin1String(nome), QLatin1String(B.nome)));
  return r;
}

// Turns the address into a callable pointer of type F. Nothing can check that F matches the
// routine in the library, so the macro below passes the type of the header's own declaration, and
// the two variadic curl functions spell theirs out by hand.
template <class F, const Biblioteca& B>
F Rotina(const char* nome)
{
  // dlsym returns a data pointer even for a function; converting it to a function pointer is what
  // POSIX requires to work for its results.
  return reinterpret_cast<F>(Simbolo<B>(nome));
}

// The early load of libpq: the flag that lets it start once and the thread that runs it.
// IniciaCargaBanco fills it, and the destructor is the one place that waits for the thread, so
// starting the load never holds up its caller.
struct CargaBanco {
  std::once_flag iniciada;
  // Assigned once, inside the call_once of IniciaCargaBanco. It stays empty, and so not joinable,
  // when the early load was never asked for or the system refused to create the thread.
  std::thread t;
  // A start that ends first (an exception, a signal) still ends the thread before the exit.
  ~CargaBanco()
  {
    // Destroying a std::thread that is still joinable calls std::terminate, so a started thread
    // has to be joined even when its work is long done. If the load is still running, the exit
    // waits here until dlopen returns. An empty thread must be skipped, because join on it throws.
    if (t.joinable()) t.join();
  }
};

// Holds the one CargaBanco as a function static, built at the first call and destroyed at normal
// process exit, when its destructor joins the thread. A program that never asks for the early load
// never builds it and has nothing to wait for.
CargaBanco& EstadoCargaBanco()
{
  static CargaBanco c;
  return c;
}

// libxml2's release routine is a variable of the library: ours calls the one the library holds.
void LiberaXml(void* p)
{
  // The symbol is a variable that holds a function pointer, so its address is a pointer to that
  // pointer. What is kept is the address of the variable, not its value, and each call reads it
  // anew: if the library's release routine is replaced, later calls follow the change. Memory that
  // libxml2 allocated thus goes back through the allocator the library is using. The first call
  // loads libxml2 like any other routine.
  static xmlFreeFunc* const f = static_cast<xmlFreeFunc*>(Simbolo<kXml>("xmlFree"));
  (*f)(p);
}

} // namespace

// The libxml2 header declares xmlFree as a global variable, so it cannot be forwarded as a
// function; this defines the variable itself, outside the unnamed namespace to match that
// declaration. Code that calls xmlFree(p), or passes xmlFree on as a release routine, reaches
// LiberaXml. Its starting value is the address of a function, a constant, so it is set before any
// static constructor runs.
xmlFreeFunc xmlFree = LiberaXml;

// Defines one forwarding function. BV_PQ(int, PQflush, (PGconn *conn), (conn)) becomes an extern
// "C" int PQflush(PGconn *conn) whose static looks "PQflush" up in libpq at the first call and
// which then returns rotina_(conn). The inner parentheses keep each list a single macro argument
// despite its commas. Returning the call's result is also valid for void routines. If the lookup
// throws, the static stays unset and the next call repeats it.
#define BV_TARDIA(B, Tipo, Nome, Parametros, Argumentos)                                                      \
  extern "C" Tipo Nome Parametros                                                                            \
  {                                                                                                          \
    static const auto rotina_ = Rotina<decltype(&Nome), B>(#Nome);                                          \
    return rotina_ Argumentos;                                                                               \
  }
// The entry passes through __VA_ARGS__, so its arguments are macro-expanded before BV_TARDIA turns
// the name into a string. A name that a header defines as a plain macro for another would
// therefore arrive as that other name, which is then both the function defined and the symbol
// searched for. The lists should carry the names the libraries really export.
#define BV_PQ(...) BV_TARDIA(kLibpq, __VA_ARGS__)
// The list has mysql_server_init because the client's header makes mysql_library_init a macro for
// it: code that writes the latter calls the former.
#define BV_MY(...) BV_TARDIA(kMariadb, __VA_ARGS__)
// The two entries that begin with underscores are accessor functions behind macros: the header
// turns xmlRegisterNodeDefaultValue and its deregistering twin into a dereference of what they
// return. Code that uses those names needs these functions although it never writes them.
#define BV_XML(...) BV_TARDIA(kXml, __VA_ARGS__)
// The parameter names here and in some other lists differ from the headers', which changes
// nothing. The types do count: these are extern "C" functions already declared by the header, so a
// parameter or return type that disagrees with it is refused when this file is compiled.
#define BV_ZIP(...) BV_TARDIA(kZip, __VA_ARGS__)
// Covers the curl routines with a fixed parameter list. curl_easy_setopt and curl_easy_getinfo
// take a variable argument, which this macro cannot pass on, and are written out after the lists.
#define BV_CURL(...) BV_TARDIA(kCurl, __VA_ARGS__)
// The http and ipp routines in this list are exported by the CUPS client library too, so they
// share its handle with the cups ones.
#define BV_CUPS(...) BV_TARDIA(kCups, __VA_ARGS__)
// Much of OpenSSL's interface consists of macros and inline functions over fewer exported
// routines, so the list holds the latter: CRYPTO_free is what OPENSSL_free calls, adding the
// source file and line, OPENSSL_sk_pop_free serves the typed stacks such as sk_X509_pop_free, and
// BIO_ctrl serves BIO_get_mem_data. Dropping an entry because its name appears nowhere in the
// program's own code would take the routine from under such a macro.
#define BV_CRYPTO(...) BV_TARDIA(kCrypto, __VA_ARGS__)
// QRcode_free goes with QRcode_encodeData so that a symbol is released by the library that
// allocated it.
#define BV_QR(...) BV_TARDIA(kQr, __VA_ARGS__)

// From here on, each entry adds one routine, and a client routine newly used by the program needs
// its own entry to be loaded this way. Any first call loads the library, even one with nothing to
// do such as PQclear(nullptr). Where the C interface would report trouble by a code or a null
// pointer, a library that cannot be loaded shows as an exception thrown from the call, before the
// real routine is reached.
BV_PQ(void, PQclear, (PGresult *res), (res))
BV_PQ(char *, PQcmdTuples, (PGresult *res), (res))
BV_PQ(PGconn *, PQconnectdbParams, (const char *const *keywords, const char *const *values, int expand_dbname), (keywords, values, expand_dbname))
BV_PQ(PostgresPollingStatusType, PQconnectPoll, (PGconn *conn), (conn))
BV_PQ(PGconn *, PQconnectStartParams, (const char *const *keywords, const char *const *values, int expand_dbname), (keywords, values, expand_dbname))
BV_PQ(int, PQconsumeInput, (PGconn *conn), (conn))
BV_PQ(int, PQenterPipelineMode, (PGconn *conn), (conn))
BV_PQ(char *, PQerrorMessage, (const PGconn *conn), (conn))
BV_PQ(PGresult *, PQexec, (PGconn *conn, const char *query), (conn, query))
BV_PQ(int, PQexitPipelineMode, (PGconn *conn), (conn))
BV_PQ(void, PQfinish, (PGconn *conn), (conn))
BV_PQ(int, PQflush, (PGconn *conn), (conn))
BV_PQ(int, PQfmod, (const PGresult *res, int field_num), (res, field_num))
BV_PQ(char *, PQfname, (const PGresult *res, int field_num), (res, field_num))
BV_PQ(Oid, PQftable, (const PGresult *res, int field_num), (res, field_num))
BV_PQ(int, PQftablecol, (const PGresult *res, int field_num), (res, field_num))
BV_PQ(Oid, PQftype, (const PGresult *res, int field_num), (res, field_num))
BV_PQ(PGresult *, PQgetResult, (PGconn *conn), (conn))
BV_PQ(int, PQgetisnull, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num))
BV_PQ(int, PQgetlength, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num))
BV_PQ(char *, PQgetvalue, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num))
BV_PQ(int, PQisBusy, (PGconn *conn), (conn))
BV_PQ(int, PQnfields, (const PGresult *res), (res))
BV_PQ(int, PQntuples, (const PGresult *res), (res))
BV_PQ(int, PQpipelineSync, (PGconn *conn), (conn))
BV_PQ(char *, PQresultErrorField, (const PGresult *res, int fieldcode), (res, fieldcode))
BV_PQ(char *, PQresultErrorMessage, (const PGresult *res), (res))
BV_PQ(ExecStatusType, PQresultStatus, (const PGresult *res), (res))
BV_PQ(int, PQsendPrepare, (PGconn *conn, const char *stmtName, const char *query, int nParams, const Oid *paramTypes), (conn, stmtName, query, nParams, paramTypes))
BV_PQ(int, PQsendQuery, (PGconn *conn, const char *query), (conn, query))
BV_PQ(int, PQsendQueryParams, (PGconn *conn, const char *command, int nParams, const Oid *paramTypes, const char *const *paramValues, const int *paramLengths, const int *paramFormats, int resultFormat), (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat))
BV_PQ(int, PQsendQueryPrepared, (PGconn *conn, const char *stmtName, int nParams, const char *const *paramValues, const int *paramLengths, const int *paramFormats, int resultFormat), (conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat))
BV_PQ(PQnoticeReceiver, PQsetNoticeReceiver, (PGconn *conn, PQnoticeReceiver proc, void *arg), (conn, proc, arg))
BV_PQ(int, PQsetnonblocking, (PGconn *conn, int arg), (conn, arg))
BV_PQ(int, PQsocket, (const PGconn *conn), (conn))
BV_PQ(ConnStatusType, PQstatus, (const PGconn *conn), (conn))
BV_PQ(PGTransactionStatusType, PQtransactionStatus, (const PGconn *conn), (conn))

BV_MY(MARIADB_CHARSET_INFO *, mariadb_get_charset_by_nr, (unsigned int csnr), (csnr))
BV_MY(int, mariadb_stmt_execute_direct, (MYSQL_STMT *stmt, const char *stmt_str, size_t length), (stmt, stmt_str, length))
BV_MY(my_ulonglong, mysql_affected_rows, (MYSQL *mysql), (mysql))
BV_MY(void, mysql_close, (MYSQL *sock), (sock))
BV_MY(unsigned int, mysql_errno, (MYSQL *mysql), (mysql))
BV_MY(const char *, mysql_error, (MYSQL *mysql), (mysql))
BV_MY(MYSQL_FIELD *, mysql_fetch_fields, (MYSQL_RES *res), (res))
BV_MY(unsigned int, mysql_field_count, (MYSQL *mysql), (mysql))
BV_MY(void, mysql_free_result, (MYSQL_RES *result), (result))
BV_MY(char *, mysql_get_server_info, (MYSQL *mysql), (mysql))
BV_MY(MYSQL *, mysql_init, (MYSQL *mysql), (mysql))
BV_MY(my_ulonglong, mysql_insert_id, (MYSQL *mysql), (mysql))
BV_MY(int, mysql_server_init, (int argc, char **argv, char **groups), (argc, argv, groups))
BV_MY(int, mysql_next_result, (MYSQL *mysql), (mysql))
BV_MY(int, mysql_options, (MYSQL *mysql,enum mysql_option option, const void *arg), (mysql, option, arg))
BV_MY(MYSQL *, mysql_real_connect, (MYSQL *mysql, const char *host, const char *user, const char *passwd, const char *db, unsigned int port, const char *unix_socket, unsigned long clientflag), (mysql, host, user, passwd, db, port, unix_socket, clientflag))
BV_MY(int, mysql_real_query, (MYSQL *mysql, const char *q, unsigned long length), (mysql, q, length))
BV_MY(int, mysql_set_server_option, (MYSQL *mysql, enum enum_mysql_set_option option), (mysql, option))
BV_MY(const char *, mysql_sqlstate, (MYSQL *mysql), (mysql))
BV_MY(unsigned long long, mysql_stmt_affected_rows, (MYSQL_STMT *stmt), (stmt))
BV_MY(my_bool, mysql_stmt_attr_set, (MYSQL_STMT *stmt, enum enum_stmt_attr_type attr_type, const void *attr), (stmt, attr_type, attr))
BV_MY(my_bool, mysql_stmt_bind_param, (MYSQL_STMT * stmt, MYSQL_BIND * bnd), (stmt, bnd))
BV_MY(my_bool, mysql_stmt_bind_result, (MYSQL_STMT * stmt, MYSQL_BIND * bnd), (stmt, bnd))
BV_MY(my_bool, mysql_stmt_close, (MYSQL_STMT * stmt), (stmt))
BV_MY(unsigned int, mysql_stmt_errno, (MYSQL_STMT * stmt), (stmt))
BV_MY(const char *, mysql_stmt_error, (MYSQL_STMT * stmt), (stmt))
BV_MY(int, mysql_stmt_execute, (MYSQL_STMT *stmt), (stmt))
BV_MY(int, mysql_stmt_fetch, (MYSQL_STMT *stmt), (stmt))
BV_MY(int, mysql_stmt_fetch_column, (MYSQL_STMT *stmt, MYSQL_BIND *bind_arg, unsigned int column, unsigned long offset), (stmt, bind_arg, column, offset))
BV_MY(unsigned int, mysql_stmt_field_count, (MYSQL_STMT *stmt), (stmt))
BV_MY(my_bool, mysql_stmt_free_result, (MYSQL_STMT *stmt), (stmt))
BV_MY(MYSQL_STMT *, mysql_stmt_init, (MYSQL *mysql), (mysql))
BV_MY(unsigned long long, mysql_stmt_insert_id, (MYSQL_STMT *stmt), (stmt))
BV_MY(my_bool, mysql_stmt_more_results, (MYSQL_STMT *stmt), (stmt))
BV_MY(int, mysql_stmt_next_result, (MYSQL_STMT *stmt), (stmt))
BV_MY(unsigned long, mysql_stmt_param_count, (MYSQL_STMT * stmt), (stmt))
BV_MY(int, mysql_stmt_prepare, (MYSQL_STMT *stmt, const char *query, unsigned long length), (stmt, query, length))
BV_MY(MYSQL_RES *, mysql_stmt_result_metadata, (MYSQL_STMT *stmt), (stmt))
BV_MY(const char *, mysql_stmt_sqlstate, (MYSQL_STMT * stmt), (stmt))
BV_MY(MYSQL_RES *, mysql_store_result, (MYSQL *mysql), (mysql))

BV_XML(void, xmlFreeTextReader, (xmlTextReaderPtr reader), (reader))
BV_XML(void, xmlInitParser, (void), ())
BV_XML(xmlTextReaderPtr, xmlReaderForIO, (xmlInputReadCallback ioread, xmlInputCloseCallback ioclose, void *ioctx, const char *URL, const char *encoding, int options), (ioread, ioclose, ioctx, URL, encoding, options))
BV_XML(const xmlChar *, xmlTextReaderConstLocalName, (xmlTextReaderPtr reader), (reader))
BV_XML(const xmlChar *, xmlTextReaderConstNamespaceUri, (xmlTextReaderPtr reader), (reader))
BV_XML(const xmlChar *, xmlTextReaderConstValue, (xmlTextReaderPtr reader), (reader))
BV_XML(int, xmlTextReaderDepth, (xmlTextReaderPtr reader), (reader))
BV_XML(xmlChar *, xmlTextReaderGetAttribute, (xmlTextReaderPtr reader, const xmlChar *name), (reader, name))
BV_XML(int, xmlTextReaderIsEmptyElement, (xmlTextReaderPtr reader), (reader))
BV_XML(int, xmlTextReaderMoveToElement, (xmlTextReaderPtr reader), (reader))
BV_XML(int, xmlTextReaderMoveToFirstAttribute, (xmlTextReaderPtr reader), (reader))
BV_XML(int, xmlTextReaderMoveToNextAttribute, (xmlTextReaderPtr reader), (reader))
BV_XML(int, xmlTextReaderNodeType, (xmlTextReaderPtr reader), (reader))
BV_XML(int, xmlTextReaderRead, (xmlTextReaderPtr reader), (reader))
BV_XML(void, xmlTextReaderSetStructuredErrorHandler, (xmlTextReaderPtr reader, xmlStructuredErrorFunc f, void *arg), (reader, f, arg))
// The NF-e documents: building, reading, signing and schema validation.
BV_XML(xmlNodePtr, xmlAddChild, (xmlNodePtr parent, xmlNodePtr cur), (parent, cur))
BV_XML(xmlNodePtr, xmlAddPrevSibling, (xmlNodePtr cur, xmlNodePtr elem), (cur, elem))
BV_XML(xmlDictPtr, xmlDictCreate, (void), ())
BV_XML(int, xmlDictOwns, (xmlDictPtr dict, const xmlChar *str), (dict, str))
BV_XML(void, xmlFreeIDTable, (xmlIDTablePtr table), (table))
BV_XML(void, xmlFreeNsList, (xmlNsPtr cur), (cur))
BV_XML(void, xmlFreePropList, (xmlAttrPtr cur), (cur))
BV_XML(void, xmlFreeRefTable, (xmlRefTablePtr table), (table))
BV_XML(xmlChar *, xmlStrndup, (const xmlChar *cur, int len), (cur, len))
BV_XML(xmlRegisterNodeFunc *, __xmlRegisterNodeDefaultValue, (void), ())
BV_XML(xmlDeregisterNodeFunc *, __xmlDeregisterNodeDefaultValue, (void), ())
BV_XML(const xmlChar *, xmlDictLookup, (xmlDictPtr dict, const xmlChar *name, int len), (dict, name, len))
BV_XML(xmlIDPtr, xmlAddID, (xmlValidCtxtPtr ctxt, xmlDocPtr doc, const xmlChar *value, xmlAttrPtr attr), (ctxt, doc, value, attr))
BV_XML(const xmlChar*, xmlBufferContent, (const xmlBuffer *buf), (buf))
BV_XML(xmlBufferPtr, xmlBufferCreate, (void), ())
BV_XML(void, xmlBufferFree, (xmlBufferPtr buf), (buf))
BV_XML(int, xmlBufferLength, (const xmlBuffer *buf), (buf))
BV_XML(int, xmlC14NExecute, (xmlDocPtr doc, xmlC14NIsVisibleCallback is_visible_callback, void* user_data, int mode, xmlChar **inclusive_ns_prefixes, int with_comments, xmlOutputBufferPtr buf), (doc, is_visible_callback, user_data, mode, inclusive_ns_prefixes, with_comments, buf))
BV_XML(xmlErrorPtr, xmlCtxtGetLastError, (void *ctx), (ctx))
BV_XML(xmlDocPtr, xmlCtxtReadMemory, (xmlParserCtxtPtr ctxt, const char *buffer, int size, const char *URL, const char *encoding, int options), (ctxt, buffer, size, URL, encoding, options))
BV_XML(xmlNodePtr, xmlDocGetRootElement, (const xmlDoc *doc), (doc))
BV_XML(xmlNodePtr, xmlDocSetRootElement, (xmlDocPtr doc, xmlNodePtr root), (doc, root))
BV_XML(void, xmlFreeDoc, (xmlDocPtr cur), (cur))
BV_XML(void, xmlFreeNode, (xmlNodePtr cur), (cur))
BV_XML(void, xmlFreeNodeList, (xmlNodePtr cur), (cur))
BV_XML(void, xmlFreeParserCtxt, (xmlParserCtxtPtr ctxt), (ctxt))
BV_XML(xmlAttrPtr, xmlGetID, (xmlDocPtr doc, const xmlChar *ID), (doc, ID))
BV_XML(xmlChar *, xmlGetProp, (const xmlNode *node, const xmlChar *name), (node, name))
BV_XML(xmlAttrPtr, xmlHasProp, (const xmlNode *node, const xmlChar *name), (node, name))
BV_XML(xmlNodePtr, xmlNewCDataBlock, (xmlDocPtr doc, const xmlChar *content, int len), (doc, content, len))
BV_XML(xmlDocPtr, xmlNewDoc, (const xmlChar *version), (version))
BV_XML(xmlNodePtr, xmlNewDocNode, (xmlDocPtr doc, xmlNsPtr ns, const xmlChar *name, const xmlChar *content), (doc, ns, name, content))
BV_XML(xmlNodePtr, xmlNewDocNodeEatName, (xmlDocPtr doc, xmlNsPtr ns, xmlChar *name, const xmlChar *content), (doc, ns, name, content))
BV_XML(xmlNodePtr, xmlNewDocTextLen, (xmlDocPtr doc, const xmlChar *content, int len), (doc, content, len))
BV_XML(xmlNsPtr, xmlNewNs, (xmlNodePtr node, const xmlChar *href, const xmlChar *prefix), (node, href, prefix))
BV_XML(xmlParserCtxtPtr, xmlNewParserCtxt, (void), ())
BV_XML(xmlParserInputPtr, xmlNoNetExternalEntityLoader, (const char *URL, const char *ID, xmlParserCtxtPtr ctxt), (URL, ID, ctxt))
BV_XML(xmlChar *, xmlNodeGetContent, (const xmlNode *cur), (cur))
BV_XML(void, xmlNodeSetContent, (xmlNodePtr cur, const xmlChar *content), (cur, content))
BV_XML(int, xmlOutputBufferClose, (xmlOutputBufferPtr out), (out))
BV_XML(xmlOutputBufferPtr, xmlOutputBufferCreateIO, (xmlOutputWriteCallback iowrite, xmlOutputCloseCallback ioclose, void *ioctx, xmlCharEncodingHandlerPtr encoder), (iowrite, ioclose, ioctx, encoder))
BV_XML(xmlParserErrors, xmlParseInNodeContext, (xmlNodePtr node, const char *data, int datalen, int options, xmlNodePtr *lst), (node, data, datalen, options, lst))
BV_XML(int, xmlReconciliateNs, (xmlDocPtr doc, xmlNodePtr tree), (doc, tree))
BV_XML(int, xmlSaveClose, (xmlSaveCtxtPtr ctxt), (ctxt))
BV_XML(xmlSaveCtxtPtr, xmlSaveToBuffer, (xmlBufferPtr buffer, const char *encoding, int options), (buffer, encoding, options))
BV_XML(long, xmlSaveTree, (xmlSaveCtxtPtr ctxt, xmlNodePtr node), (ctxt, node))
BV_XML(void, xmlSchemaFree, (xmlSchemaPtr schema), (schema))
BV_XML(void, xmlSchemaFreeParserCtxt, (xmlSchemaParserCtxtPtr ctxt), (ctxt))
BV_XML(void, xmlSchemaFreeValidCtxt, (xmlSchemaValidCtxtPtr ctxt), (ctxt))
BV_XML(xmlSchemaParserCtxtPtr, xmlSchemaNewParserCtxt, (const char *URL), (URL))
BV_XML(xmlSchemaValidCtxtPtr, xmlSchemaNewValidCtxt, (xmlSchemaPtr schema), (schema))
BV_XML(xmlSchemaPtr, xmlSchemaParse, (xmlSchemaParserCtxtPtr ctxt), (ctxt))
BV_XML(void, xmlSchemaSetParserStructuredErrors, (xmlSchemaParserCtxtPtr ctxt, xmlStructuredErrorFunc serror, void *ctx), (ctxt, serror, ctx))
BV_XML(void, xmlSchemaSetValidStructuredErrors, (xmlSchemaValidCtxtPtr ctxt, xmlStructuredErrorFunc serror, void *ctx), (ctxt, serror, ctx))
BV_XML(int, xmlSchemaValidateDoc, (xmlSchemaValidCtxtPtr ctxt, xmlDocPtr instance), (ctxt, instance))
BV_XML(void, xmlSetExternalEntityLoader, (xmlExternalEntityLoader f), (f))
BV_XML(void, xmlSetNs, (xmlNodePtr node, xmlNsPtr ns), (node, ns))
BV_XML(xmlAttrPtr, xmlSetProp, (xmlNodePtr node, const xmlChar *name, const xmlChar *value), (node, name, value))
BV_XML(int, xmlStrEqual, (const xmlChar *str1, const xmlChar *str2), (str1, str2))
BV_XML(void, xmlUnlinkNode, (xmlNodePtr cur), (cur))
BV_XML(int, xmlValidateNCName, (const xmlChar *value, int space), (value, space))
BV_XML(int, xmlValidateQName, (const xmlChar *value, int space), (value, space))

BV_ZIP(void, zip_discard, (zip_t *arquivo), (arquivo))
BV_ZIP(int, zip_fclose, (zip_file_t *item), (item))
BV_ZIP(int, zip_file_get_external_attributes, (zip_t *arquivo, zip_uint64_t indice, zip_flags_t opcoes, zip_uint8_t *sistema, zip_uint32_t *atributos), (arquivo, indice, opcoes, sistema, atributos))
BV_ZIP(zip_file_t *, zip_fopen_index, (zip_t *arquivo, zip_uint64_t indice, zip_flags_t opcoes), (arquivo, indice, opcoes))
BV_ZIP(zip_int64_t, zip_fread, (zip_file_t *item, void *destino, zip_uint64_t tamanho), (item, destino, tamanho))
BV_ZIP(zip_int64_t, zip_get_num_entries, (zip_t *arquivo, zip_flags_t opcoes), (arquivo, opcoes))
BV_ZIP(zip_int64_t, zip_name_locate, (zip_t *arquivo, const char *nome, zip_flags_t opcoes), (arquivo, nome, opcoes))
BV_ZIP(zip_t *, zip_open, (const char *caminho, int opcoes, int *erro), (caminho, opcoes, erro))
BV_ZIP(int, zip_stat_index, (zip_t *arquivo, zip_uint64_t indice, zip_flags_t opcoes, zip_stat_t *st), (arquivo, indice, opcoes, st))

BV_CURL(void, curl_easy_cleanup, (CURL *curl), (curl))
BV_CURL(CURL *, curl_easy_init, (void), ())
BV_CURL(CURLcode, curl_easy_perform, (CURL *curl), (curl))
BV_CURL(void, curl_easy_reset, (CURL *curl), (curl))
BV_CURL(const char *, curl_easy_strerror, (CURLcode codigo), (codigo))
BV_CURL(CURLcode, curl_global_init, (long opcoes), (opcoes))
BV_CURL(struct curl_slist *, curl_slist_append, (struct curl_slist *lista, const char *texto), (lista, texto))
BV_CURL(void, curl_slist_free_all, (struct curl_slist *lista), (lista))

BV_CUPS(int, cupsAddOption, (const char *nome, const char *valor, int n, cups_option_t **opcoes), (nome, valor, n, opcoes))
BV_CUPS(ipp_status_t, cupsCancelJob2, (http_t *http, const char *nome, int trabalho, int apaga), (http, nome, trabalho, apaga))
BV_CUPS(int, cupsCreateJob, (http_t *http, const char *nome, const char *titulo, int n, cups_option_t *opcoes), (http, nome, titulo, n, opcoes))
BV_CUPS(http_encryption_t, cupsEncryption, (void), ())
BV_CUPS(ipp_status_t, cupsFinishDocument, (http_t *http, const char *nome), (http, nome))
BV_CUPS(void, cupsFreeDests, (int n, cups_dest_t *destinos), (n, destinos))
BV_CUPS(void, cupsFreeOptions, (int n, cups_option_t *opcoes), (n, opcoes))
BV_CUPS(int, cupsGetDests2, (http_t *http, cups_dest_t **destinos), (http, destinos))
BV_CUPS(cups_dest_t *, cupsGetNamedDest, (http_t *http, const char *nome, const char *instancia), (http, nome, instancia))
BV_CUPS(const char *, cupsLastErrorString, (void), ())
BV_CUPS(const char *, cupsServer, (void), ())
BV_CUPS(void, cupsSetServer, (const char *servidor), (servidor))
BV_CUPS(http_status_t, cupsStartDocument, (http_t *http, const char *nome, int trabalho, const char *documento, const char *formato, int ultimo), (http, nome, trabalho, documento, formato, ultimo))
BV_CUPS(http_status_t, cupsWriteRequestData, (http_t *http, const char *dados, size_t tamanho), (http, dados, tamanho))
BV_CUPS(void, httpClose, (http_t *http), (http))
BV_CUPS(http_t *, httpConnect2, (const char *servidor, int porta, http_addrlist_t *enderecos, int familia, http_encryption_t cifra, int bloqueante, int ms, int *cancela), (servidor, porta, enderecos, familia, cifra, bloqueante, ms, cancela))
BV_CUPS(void, httpSetTimeout, (http_t *http, double segundos, http_timeout_cb_t rotina, void *dados), (http, segundos, rotina, dados))
BV_CUPS(int, ippPort, (void), ())

// Certificates, signatures, digests and ciphers.
BV_CRYPTO(BIGNUM *, ASN1_INTEGER_to_BN, (const ASN1_INTEGER *ai, BIGNUM *bn), (ai, bn))
BV_CRYPTO(int, ASN1_TIME_to_tm, (const ASN1_TIME *s, struct tm *tm), (s, tm))
BV_CRYPTO(long, BIO_ctrl, (BIO *bp, int cmd, long larg, void *parg), (bp, cmd, larg, parg))
BV_CRYPTO(int, BIO_free, (BIO *a), (a))
BV_CRYPTO(BIO *, BIO_new, (const BIO_METHOD *type), (type))
BV_CRYPTO(BIO *, BIO_new_mem_buf, (const void *buf, int len), (buf, len))
BV_CRYPTO(const BIO_METHOD *, BIO_s_mem, (void), ())
BV_CRYPTO(BIGNUM *, BN_bin2bn, (const unsigned char *s, int len, BIGNUM *ret), (s, len, ret))
BV_CRYPTO(char *, BN_bn2hex, (const BIGNUM *a), (a))
BV_CRYPTO(void, BN_free, (BIGNUM *a), (a))
BV_CRYPTO(void, CRYPTO_free, (void *ptr, const char *file, int line), (ptr, file, line))
BV_CRYPTO(void, ECDSA_SIG_free, (ECDSA_SIG *sig), (sig))
BV_CRYPTO(ECDSA_SIG *, ECDSA_SIG_new, (void), ())
BV_CRYPTO(int, ECDSA_SIG_set0, (ECDSA_SIG *sig, BIGNUM *r, BIGNUM *s), (sig, r, s))
BV_CRYPTO(void, ERR_clear_error, (void), ())
BV_CRYPTO(void, ERR_error_string_n, (unsigned long e, char *buf, size_t len), (e, buf, len))
BV_CRYPTO(unsigned long, ERR_get_error, (void), ())
BV_CRYPTO(int, EVP_CIPHER_CTX_ctrl, (EVP_CIPHER_CTX *ctx, int type, int arg, void *ptr), (ctx, type, arg, ptr))
BV_CRYPTO(void, EVP_CIPHER_CTX_free, (EVP_CIPHER_CTX *c), (c))
BV_CRYPTO(EVP_CIPHER_CTX *, EVP_CIPHER_CTX_new, (void), ())
BV_CRYPTO(int, EVP_DecryptFinal_ex, (EVP_CIPHER_CTX *ctx, unsigned char *outm, int *outl), (ctx, outm, outl))
BV_CRYPTO(int, EVP_DecryptInit_ex, (EVP_CIPHER_CTX *ctx, const EVP_CIPHER *cipher, ENGINE *impl, const unsigned char *key, const unsigned char *iv), (ctx, cipher, impl, key, iv))
BV_CRYPTO(int, EVP_DecryptUpdate, (EVP_CIPHER_CTX *ctx, unsigned char *out, int *outl, const unsigned char *in, int inl), (ctx, out, outl, in, inl))
BV_CRYPTO(int, EVP_Digest, (const void *data, size_t count, unsigned char *md, unsigned int *size, const EVP_MD *type, ENGINE *impl), (data, count, md, size, type, impl))
BV_CRYPTO(int, EVP_DigestFinal_ex, (EVP_MD_CTX *ctx, unsigned char *md, unsigned int *s), (ctx, md, s))
BV_CRYPTO(int, EVP_DigestInit_ex, (EVP_MD_CTX *ctx, const EVP_MD *type, ENGINE *impl), (ctx, type, impl))
BV_CRYPTO(int, EVP_DigestSignFinal, (EVP_MD_CTX *ctx, unsigned char *sigret, size_t *siglen), (ctx, sigret, siglen))
BV_CRYPTO(int, EVP_DigestSignInit, (EVP_MD_CTX *ctx, EVP_PKEY_CTX **pctx, const EVP_MD *type, ENGINE *e, EVP_PKEY *pkey), (ctx, pctx, type, e, pkey))
BV_CRYPTO(int, EVP_DigestSignUpdate, (EVP_MD_CTX *ctx, const void *data, size_t dsize), (ctx, data, dsize))
BV_CRYPTO(int, EVP_DigestUpdate, (EVP_MD_CTX *ctx, const void *d, size_t cnt), (ctx, d, cnt))
BV_CRYPTO(int, EVP_DigestVerify, (EVP_MD_CTX *ctx, const unsigned char *sigret, size_t siglen, const unsigned char *tbs, size_t tbslen), (ctx, sigret, siglen, tbs, tbslen))
BV_CRYPTO(int, EVP_DigestVerifyFinal, (EVP_MD_CTX *ctx, const unsigned char *sig, size_t siglen), (ctx, sig, siglen))
BV_CRYPTO(int, EVP_DigestVerifyInit, (EVP_MD_CTX *ctx, EVP_PKEY_CTX **pctx, const EVP_MD *type, ENGINE *e, EVP_PKEY *pkey), (ctx, pctx, type, e, pkey))
BV_CRYPTO(int, EVP_DigestVerifyUpdate, (EVP_MD_CTX *ctx, const void *data, size_t dsize), (ctx, data, dsize))
BV_CRYPTO(int, EVP_EncryptFinal_ex, (EVP_CIPHER_CTX *ctx, unsigned char *out, int *outl), (ctx, out, outl))
BV_CRYPTO(int, EVP_EncryptInit_ex, (EVP_CIPHER_CTX *ctx, const EVP_CIPHER *cipher, ENGINE *impl, const unsigned char *key, const unsigned char *iv), (ctx, cipher, impl, key, iv))
BV_CRYPTO(int, EVP_EncryptUpdate, (EVP_CIPHER_CTX *ctx, unsigned char *out, int *outl, const unsigned char *in, int inl), (ctx, out, outl, in, inl))
BV_CRYPTO(void, EVP_MD_CTX_free, (EVP_MD_CTX *ctx), (ctx))
BV_CRYPTO(EVP_MD_CTX *, EVP_MD_CTX_new, (void), ())
BV_CRYPTO(EVP_MD *, EVP_MD_fetch, (OSSL_LIB_CTX *ctx, const char *algorithm, const char *properties), (ctx, algorithm, properties))
BV_CRYPTO(void, EVP_PKEY_CTX_free, (EVP_PKEY_CTX *ctx), (ctx))
BV_CRYPTO(EVP_PKEY_CTX *, EVP_PKEY_CTX_new, (EVP_PKEY *pkey, ENGINE *e), (pkey, e))
BV_CRYPTO(int, EVP_PKEY_CTX_set_rsa_mgf1_md, (EVP_PKEY_CTX *ctx, const EVP_MD *md), (ctx, md))
BV_CRYPTO(int, EVP_PKEY_CTX_set_signature_md, (EVP_PKEY_CTX *ctx, const EVP_MD *md), (ctx, md))
BV_CRYPTO(int, EVP_PKEY_verify, (EVP_PKEY_CTX *ctx, const unsigned char *sig, size_t siglen, const unsigned char *tbs, size_t tbslen), (ctx, sig, siglen, tbs, tbslen))
BV_CRYPTO(int, EVP_PKEY_verify_init, (EVP_PKEY_CTX *ctx), (ctx))
BV_CRYPTO(unsigned char *, SHA256, (const unsigned char *d, size_t n, unsigned char *md), (d, n, md))
BV_CRYPTO(EVP_PKEY_CTX *, EVP_PKEY_CTX_new_from_name, (OSSL_LIB_CTX *libctx, const char *name, const char *propquery), (libctx, name, propquery))
BV_CRYPTO(int, EVP_PKEY_CTX_set_rsa_padding, (EVP_PKEY_CTX *ctx, int pad_mode), (ctx, pad_mode))
BV_CRYPTO(int, EVP_PKEY_CTX_set_rsa_pss_saltlen, (EVP_PKEY_CTX *ctx, int saltlen), (ctx, saltlen))
BV_CRYPTO(void, EVP_PKEY_free, (EVP_PKEY *pkey), (pkey))
BV_CRYPTO(int, EVP_PKEY_fromdata, (EVP_PKEY_CTX *ctx, EVP_PKEY **ppkey, int selection, OSSL_PARAM params[]), (ctx, ppkey, selection, params))
BV_CRYPTO(int, EVP_PKEY_fromdata_init, (EVP_PKEY_CTX *ctx), (ctx))
BV_CRYPTO(int, EVP_PKEY_get_base_id, (const EVP_PKEY *pkey), (pkey))
BV_CRYPTO(int, EVP_PKEY_get_bits, (const EVP_PKEY *pkey), (pkey))
BV_CRYPTO(int, EVP_PKEY_get_id, (const EVP_PKEY *pkey), (pkey))
BV_CRYPTO(const EVP_CIPHER *, EVP_aes_256_gcm, (void), ())
BV_CRYPTO(const EVP_MD *, EVP_get_digestbyname, (const char *name), (name))
BV_CRYPTO(const EVP_MD *, EVP_md5, (void), ())
BV_CRYPTO(const EVP_MD *, EVP_sha1, (void), ())
BV_CRYPTO(const EVP_MD *, EVP_sha256, (void), ())
BV_CRYPTO(const EVP_MD *, EVP_sha512, (void), ())
BV_CRYPTO(unsigned char *, HMAC, (const EVP_MD *evp_md, const void *key, int key_len, const unsigned char *data, size_t data_len, unsigned char *md, unsigned int *md_len), (evp_md, key, key_len, data, data_len, md, md_len))
BV_CRYPTO(void, OPENSSL_cleanse, (void *ptr, size_t len), (ptr, len))
BV_CRYPTO(void, OPENSSL_sk_pop_free, (OPENSSL_STACK *st, void (*func)(void *)), (st, func))
BV_CRYPTO(void, OSSL_PARAM_BLD_free, (OSSL_PARAM_BLD *bld), (bld))
BV_CRYPTO(OSSL_PARAM_BLD *, OSSL_PARAM_BLD_new, (void), ())
BV_CRYPTO(int, OSSL_PARAM_BLD_push_BN, (OSSL_PARAM_BLD *bld, const char *key, const BIGNUM *bn), (bld, key, bn))
BV_CRYPTO(int, OSSL_PARAM_BLD_push_octet_string, (OSSL_PARAM_BLD *bld, const char *key, const void *buf, size_t bsize), (bld, key, buf, bsize))
BV_CRYPTO(int, OSSL_PARAM_BLD_push_utf8_string, (OSSL_PARAM_BLD *bld, const char *key, const char *buf, size_t bsize), (bld, key, buf, bsize))
BV_CRYPTO(OSSL_PARAM *, OSSL_PARAM_BLD_to_param, (OSSL_PARAM_BLD *bld), (bld))
BV_CRYPTO(void, OSSL_PARAM_free, (OSSL_PARAM *params), (params))
BV_CRYPTO(OSSL_PROVIDER *, OSSL_PROVIDER_load, (OSSL_LIB_CTX *libctx, const char *name), (libctx, name))
BV_CRYPTO(int, OSSL_PROVIDER_unload, (OSSL_PROVIDER *prov), (prov))
BV_CRYPTO(const char *, OpenSSL_version, (int type), (type))
BV_CRYPTO(EVP_PKEY *, PEM_read_bio_PUBKEY, (BIO *out, EVP_PKEY **x, pem_password_cb *cb, void *u), (out, x, cb, u))
BV_CRYPTO(EVP_PKEY *, PEM_read_bio_PrivateKey, (BIO *out, EVP_PKEY **x, pem_password_cb *cb, void *u), (out, x, cb, u))
BV_CRYPTO(X509 *, PEM_read_bio_X509, (BIO *out, X509 **x, pem_password_cb *cb, void *u), (out, x, cb, u))
BV_CRYPTO(int, PEM_write_bio_PrivateKey, (BIO *out, const EVP_PKEY *x, const EVP_CIPHER *enc, const unsigned char *kstr, int klen, pem_password_cb *cb, void *u), (out, x, enc, kstr, klen, cb, u))
BV_CRYPTO(int, PEM_write_bio_X509, (BIO *out, const X509 *x), (out, x))
BV_CRYPTO(int, PEM_write_bio_X509_REQ, (BIO *out, const X509_REQ *x), (out, x))
BV_CRYPTO(void, PKCS12_free, (PKCS12 *a), (a))
BV_CRYPTO(int, PKCS12_parse, (PKCS12 *p12, const char *pass, EVP_PKEY **pkey, X509 **cert, struct stack_st_X509 **ca), (p12, pass, pkey, cert, ca))
BV_CRYPTO(int, PKCS12_verify_mac, (PKCS12 *p12, const char *pass, int passlen), (p12, pass, passlen))
BV_CRYPTO(int, RAND_bytes, (unsigned char *buf, int num), (buf, num))
BV_CRYPTO(int, X509_NAME_add_entry_by_txt, (X509_NAME *name, const char *field, int type, const unsigned char *bytes, int len, int loc, int set), (name, field, type, bytes, len, loc, set))
BV_CRYPTO(int, X509_NAME_print_ex, (BIO *out, const X509_NAME *nm, int indent, unsigned long flags), (out, nm, indent, flags))
BV_CRYPTO(void, X509_REQ_free, (X509_REQ *a), (a))
BV_CRYPTO(X509_NAME *, X509_REQ_get_subject_name, (const X509_REQ *req), (req))
BV_CRYPTO(X509_REQ *, X509_REQ_new, (void), ())
BV_CRYPTO(int, X509_REQ_set_pubkey, (X509_REQ *x, EVP_PKEY *pkey), (x, pkey))
BV_CRYPTO(int, X509_REQ_sign, (X509_REQ *x, EVP_PKEY *pkey, const EVP_MD *md), (x, pkey, md))
BV_CRYPTO(int, X509_check_private_key, (const X509 *x509, const EVP_PKEY *pkey), (x509, pkey))
BV_CRYPTO(int, X509_digest, (const X509 *data, const EVP_MD *type, unsigned char *md, unsigned int *len), (data, type, md, len))
BV_CRYPTO(void, X509_free, (X509 *a), (a))
BV_CRYPTO(const ASN1_TIME *, X509_get0_notAfter, (const X509 *x), (x))
BV_CRYPTO(const ASN1_TIME *, X509_get0_notBefore, (const X509 *x), (x))
BV_CRYPTO(EVP_PKEY *, X509_get0_pubkey, (const X509 *x), (x))
BV_CRYPTO(const ASN1_INTEGER *, X509_get0_serialNumber, (const X509 *x), (x))
BV_CRYPTO(X509_NAME *, X509_get_issuer_name, (const X509 *a), (a))
BV_CRYPTO(EVP_PKEY *, X509_get_pubkey, (X509 *x), (x))
BV_CRYPTO(X509_NAME *, X509_get_subject_name, (const X509 *a), (a))
BV_CRYPTO(EVP_PKEY *, d2i_AutoPrivateKey, (EVP_PKEY **a, const unsigned char **pp, long length), (a, pp, length))
BV_CRYPTO(PKCS12 *, d2i_PKCS12, (PKCS12 **a, const unsigned char **in, long len), (a, in, len))
BV_CRYPTO(PKCS12 *, d2i_PKCS12_bio, (BIO *bp, PKCS12 **p12), (bp, p12))
BV_CRYPTO(X509 *, d2i_X509, (X509 **a, const unsigned char **in, long len), (a, in, len))
BV_CRYPTO(int, i2d_ECDSA_SIG, (const ECDSA_SIG *a, unsigned char **out), (a, out))
BV_CRYPTO(int, i2d_X509, (const X509 *a, unsigned char **out), (a, out))

BV_QR(QRcode *, QRcode_encodeData, (int size, const unsigned char *data, int version, QRecLevel level), (size, data, version, level))
BV_QR(void, QRcode_free, (QRcode *qrcode), (qrcode))

// An option's number tells the type of the one value that follows it: below CURLOPTTYPE_OBJECTPOINT a
// long, then pointers (objects, strings, routines), then a curl_off_t, then pointers again (blobs).
// curl declares the option as an enum, which clang warns va_start about; curl's enums are int-sized, so
// no promotion happens.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
extern "C" CURLcode curl_easy_setopt(CURL* curl, CURLoption opcao, ...)
{
  using Tipo = CURLcode (*)(CURL*, CURLoption, ...);
  // The pointer type keeps the "..." of the real routine, because a variadic function has to be
  // called through a variadic type: the calling convention may differ from that of a fixed list.
  // The lookup comes before va_start, so if it throws there is no argument list left open.
  static const auto rotina_ = Rotina<Tipo, kCurl>("curl_easy_setopt");
  // C++ has no means of handing the received "..." on to another variadic function, and libcurl
  // offers no form of this routine that takes a va_list. The one value is therefore read here with
  // its exact type and passed again.
  va_list args;
  va_start(args, opcao);
  CURLcode r;
  // For example CURLOPT_TIMEOUT (13) is below 10000 and is read as a long, CURLOPT_URL (10002) and
  // CURLOPT_WRITEFUNCTION (20011) as pointers, CURLOPT_INFILESIZE_LARGE (30115) as a curl_off_t,
  // and CURLOPT_SSLCERT_BLOB (40291), past the upper bound of that range, as a pointer again.
  // va_arg must name the type the caller passed, so numeric options need a real long, 1L and not
  // 1.
  if (opcao < CURLOPTTYPE_OBJECTPOINT)
    r = rotina_(curl, opcao, va_arg(args, long));
  else if (opcao >= CURLOPTTYPE_OFF_T && opcao < CURLOPTTYPE_BLOB)
    r = rotina_(curl, opcao, va_arg(args, curl_off_t));
  else
    r = rotina_(curl, opcao, va_arg(args, void*));
  // Each va_start must be matched by a va_end in the same function, so the result waits in r until
  // the list is closed.
  va_end(args);
  return r;
}

// Every piece of information is written through the pointer that follows it.
extern "C" CURLcode curl_easy_getinfo(CURL* curl, CURLINFO informacao, ...)
{
  using Tipo = CURLcode (*)(CURL*, CURLINFO, ...);
  // Kept in a static of its own, as in the functions the macro makes, and also looked up before
  // the argument list is opened.
  static const auto rotina_ = Rotina<Tipo, kCurl>("curl_easy_getinfo");
  va_list args;
  va_start(args, informacao);
  // The caller may pass a long*, a char**, a double* or another pointer, according to the item
  // asked for. One read as void* serves them all, since only the address travels on and libcurl
  // writes through it with the type that informacao implies; CURLINFO_RESPONSE_CODE, for one,
  // needs a long behind it.
  void* destino = va_arg(args, void*);
  // The address has been copied out by now, so the list can be closed before the call and the
  // result returned directly.
  va_end(args);
  return rotina_(curl, informacao, destino);
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

// Starts loading libpq in the background and returns without waiting for it. It only opens the
// library: no routine is looked up and no connection is made. Calling it is optional, since the
// first PQ function loads libpq anyway; calling it early moves that time off the thread that
// connects. It reports no failure to its caller.
void bv::app::IniciaCargaBanco()
{
  CargaBanco& c = EstadoCargaBanco();
  // Repeated calls do nothing, and a second thread calling at the same moment waits just until the
  // first has created the thread, not until libpq is loaded. Starting twice must not happen:
  // assigning to a std::thread that is still joinable ends the process.
  std::call_once(c.iniciada, [&c] {
    // The std::thread constructor throws system_error when the system has no thread to give.
    // Swallowing it keeps the program's start going; as the lambda then returns normally,
    // call_once counts it as done and the early load is not tried again. libpq is then loaded by
    // the first PQ call, in that caller's thread.
    try {
      // The thread's function captures nothing, so it does not depend on the life of any object of
      // the caller. Its result is left in the static of Aberta, where the forwarding functions
      // find it.
      c.t = std::thread([] {
        // An exception that leaves a thread's function ends the whole process through
        // std::terminate, so the one Carrega raises for a missing library has to be caught inside
        // the thread.
        try {
          (void)Aberta<kLibpq>();
        } catch (const std::exception&) {
          // The first connection loads it again and reports the failure.
        }
      });
    } catch (const std::system_error&) {
    }
  });
}
