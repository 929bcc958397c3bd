#pragma once
// The support window's tools (TFSuporte) and the suggestion e-mail (TFSugestao, "Fale Conosco"): the
// rules, free of widgets.
#include "platform/rtl/Exceptions.h"

#include <QString>

#include <functional>
#include <utility>

namespace bv::maint {

// The folder of the remote-support tools: "UTILITARIOS" beside the program (a test gives its own).
QString PastaUtilitarios();
extern QString PastaUtilitariosTeste;
// Starts a tool without waiting; replaceable by a test.
extern std::function<bool(const QString& Programa)> ExecutaUtilitario;

// A file fetched whole over HTTPS (the answer 200); throws EArquivoNaoEncontrado for a 404, bv::Exception
// for any other failure. Fills the frame's BaixaArquivo.
class EArquivoNaoEncontrado : public bv::Exception {
public:
  using bv::Exception::Exception;
};
QByteArray BaixaArquivo(const QString& Endereco);

// Runs Pasta/NomeArquivo, downloading it from LinkArquivo first when it is missing. A downloaded file is
// kept only when its SHA-256 is Sha256 (hex); the folder is never created. Failures are told to the
// operator: "O Arquivo solicitado não foi encontrado no servidor !" for a 404, else "Não foi Possível
// Baixar o Arquivo!".
void BaixarExecutarArquivo(const QString& NomeArquivo, const QString& LinkArquivo, const QString& LocalSalvar,
                           const QString& Sha256);
// The button "Remoto N" (1 to 4): its tool with the address and digest of the installation.
void ExecutaRemoto(int N);

// The suggestion window's fields and its sending.
class TSugestaoRegras {
public:
  QString Empresa, Cnpj;               // read-only, from the emitter
  QString Nome;                        // at most kTamanhoNome characters
  QString Telefone;
  QString TipoMensagem = QStringLiteral("Sugestão"); // "Sugestão" or "Reclamação"
  QString Mensagem;
  static constexpr int kTamanhoNome = 24;

  // Opening: the emitter's name and CNPJ; name and message emptied.
  void Abre();
  // "Enviar": false when refused or not sent (the operator was told); true when sent.
  bool Enviar();
  QString Assunto() const;
  QString Corpo() const;
};

// The two attempts of a sending: the port given, with its transport ("587" STARTTLS, "465" implicit TLS,
// another one implicit TLS when Ssl, else STARTTLS), then the other standard port ("587" with STARTTLS, or
// "465" with implicit TLS after "587").
struct TTentativaEmail {
  QString Porta;
  bool TlsImplicito = false; // false: STARTTLS
};
std::pair<TTentativaEmail, TTentativaEmail> TentativasEmail(const QString& Porta, bool Ssl);

// One e-mail as the suggestion sends it: To the first recipient, the others as copies; the port decides
// the transport ("587" STARTTLS, "465" implicit TLS, else plain when not Ssl) and a failure is tried once
// more on the other standard port. False (the error shown) when both fail.
bool EnviarEmail(const QString& Destinatario1, const QString& Destinatario2, const QString& Destinatario3,
                 const QString& Destinatario4, const QString& Assunto, const QString& Anexo, const QString& Anexo2,
                 const QString& Mensagem, const QString& Host, const QString& Porta, const QString& Emitente,
                 const QString& Senha, bool Ssl);
// The authorities trusted by the tool downloads and the suggestion e-mail instead of the system's (a
// test sets them); empty: the system's.
extern QString CaCertificados;

} // namespace bv::maint
