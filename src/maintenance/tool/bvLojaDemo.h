#pragma once
// The shop database of a station set up from the command line: created when missing, brought to the
// program's schema, and optionally filled with a small demo shop.
#include <QString>

namespace bv::db {
class Connection;
}

namespace bv::maint {

// Where the shop database lives. The password never comes from the command line.
struct TDestinoBanco {
  QString Servidor = QStringLiteral("127.0.0.1");
  int Porta = 5432;
  QString Usuario = QStringLiteral("postgres");
  QString Senha;
  QString Banco = QStringLiteral("taliscope");
};

// A database name that may reach SQL text: lower-case letters, digits and "_", not starting with a
// digit, at most 63 characters.
bool NomeBancoValido(const QString& nome);

// Creates the database (UTF8, from template0) when the server does not have it; true when it was
// created. Raises bv::Exception for an invalid name, and the database errors of the server.
bool CriaBancoSeAusente(const TDestinoBanco& destino);

// The rows of the demo shop, by key.
struct TLojaDemo {
  int CodEmitente = 0;
  int CodCaixa = 0;
  int CodFuncionario = 0;
  int Produtos = 0;
  int FormasPagamento = 0;
  bool Alterou = false; // false when everything was already in place
};

// The operator's user name in the demo shop.
QString UsuarioDemo();

// The test certificate the demo shop signs its documents with (PKCS#12 bytes and their password).
struct TCertificadoDemo {
  QByteArray Pfx;
  QString Senha;
};

// Loads the demo shop into a database that has the program's schema: one emitter in São Paulo, one
// free till with its NFC-e model and series (till numeroCaixa, "001" for 1, on series numeroCaixa; another
// number adds that till beside the others, each a station of the same shop; the till's own settings follow
// the call), one active operator (password senhaOperador, stored by the
// employee register as its hash), a few products with bar codes, cash / card / PIX forms of payment and the
// settings rows (Esc closes messages as Enter does: configuracao.saircomesc). The rows are the seed files
// of the subsystems (resources/demo, in the order of their names), the modes of the environment
// (BV_DEMO_*) choosing their blocks; the password, the certificate, the PIX secret and the till's number
// and series are bound as parameters. Rows already in place are kept, so a second load changes nothing; only the operator's
// password follows senhaOperador. Runs in one transaction. Raises bv::Exception for an empty password.
// With a certificate, the NFC-e settings sign with it and, the demo having no SEFAZ to reach, the shop
// works in contingency (every NFC-e issued offline) and receipts are previewed on screen.
TLojaDemo CarregaLojaDemo(bv::db::Connection& conn, const QString& senhaOperador,
                          const TCertificadoDemo& certificado = {}, int numeroCaixa = 1);

} // namespace bv::maint
