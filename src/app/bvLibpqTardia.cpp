// The PostgreSQL client library, loaded when the program first uses it instead of at process start: its
// dependencies (Kerberos, LDAP, GnuTLS ...) cost milliseconds that the login window need not wait for.
// Each routine of libpq the program calls is defined here and forwards to the library's own, looked up
// once. A library that cannot be loaded raises the database error of a failed connection.
#include "platform/db/DbError.h"

#include <libpq-fe.h>

#include <dlfcn.h>

namespace {

[[noreturn]] void Falha(const QString& texto)
{
  throw bv::db::EDatabaseError(texto, {}, 0, bv::db::EDatabaseError::Kind::ConnectFailed);
}

void* Libpq()
{
  static void* const h = ::dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
  if (!h) Falha(QStringLiteral("Biblioteca do PostgreSQL não carregada: ") + QString::fromLocal8Bit(::dlerror()));
  return h;
}

template <class F>
F Rotina(const char* nome)
{
  void* r = ::dlsym(Libpq(), nome);
  if (!r) Falha(QStringLiteral("Rotina %1 ausente na biblioteca do PostgreSQL").arg(QLatin1String(nome)));
  return reinterpret_cast<F>(r);
}

} // namespace

#define BV_PQ(Tipo, Nome, Parametros, Argumentos)                                                              \
  extern "C" Tipo Nome Parametros                                                                            \
  {                                                                                                          \
    static const auto f = Rotina<decltype(&Nome)>(#Nome);                                                    \
    return f Argumentos;                                                                                     \
  }

BV_PQ(void, PQclear, (PGresult *res), (res))
BV_PQ(char *, PQcmdTuples, (PGresult *res), (res))
BV_PQ(PGconn *, PQconnectdbParams, (const char *const *keywords, const char *const *values, int expand_dbname), (keywords, values, expand_dbname))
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
