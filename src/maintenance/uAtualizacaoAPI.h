#pragma once
// The program update through the update service. The till never replaces itself: when the service
// announces a newer version it starts the separate updater that lies in the program's folder, first making
// sure the updater is present and current (downloading, verifying and unpacking its package when not).
#include "maintenance/cDownload.h"
#include "maintenance/bvStatusAtualizacao.h"
#include "persistence/bvEntidade.h"

#include <QMap>
#include <QString>

#include <memory>

// The service's answer for one program (table programas on the service's side).
class TPrograma final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codprogramas = 0;
  QString Nomeprograma;
  QString Obs;
  int32_t Versao = 0;
  QString Projeto;
  QString Url;
  QString Nomeexe;
};

// The version information of one file, read once on first use.
class TArquivoInfo {
public:
  explicit TArquivoInfo(QString Arquivo) : Filename(std::move(Arquivo)) {}

  const QString Filename;
  QString CompanyName() { return Entrada(QStringLiteral("CompanyName")); }
  QString Description() { return Entrada(QStringLiteral("FileDescription")); }
  QString InternalName() { return Entrada(QStringLiteral("InternalName")); }
  QString ProductName();
  // The first number of FileVersion ("172.0.0.0" gives 172); 0 when it is not a number.
  int Versao();
  std::unique_ptr<TPrograma> Programa; // the service's answer for this file, attached by the caller
  bool PossuiAtualizacao() { return Programa && Versao() < Programa->Versao; }

private:
  QString Entrada(const QString& Nome);
  bool lido_ = false;
  QMap<QString, QString> entradas_;
};

// The download of the updater's package and its progress window, made on the first download.
class TDMAtualizacaoAPI : public QObject {
  Q_OBJECT
public:
  explicit TDMAtualizacaoAPI(QObject* parent = nullptr);
  TCDownload CDownload1;
  std::unique_ptr<bv::maint::IStatusAtualizacao> FStatusAtualizacaoAPI;

  void CDownload1IniciaDownload(const QString& NomeArquivo, qint64 TamanhoTotal);
  void CDownload1RecebeDados(const QString& NomeArquivo, int Velocidade, qint64 Progresso);
  void CDownload1TerminarDownload(bool Cancelado, bool Sucesso, const QString& ArquivoBaixado);
};

namespace bv::maint {

// Where the update looks and whom it trusts; from the installation file, a test sets its own.
struct TConfigAtualizacaoAPI {
  QString Endereco;      // the service's base address (https only)
  QString Usuario;
  QString Senha;
  QString ChavePublica;  // PEM file of the key that signs packages
  QString Ca;            // PEM file of authorities; empty: the system's
  QString PastaPrograma; // empty: the running program's folder
  QString Executavel;    // empty: the running program
  // The updater version the operator asked for by name: the one package accepted although it is not
  // newer than the installed updater (a return to an earlier version); 0: none.
  int VersaoPedida = 0;
  // How long the service is waited for, on each query and on the package's header.
  int TempoRespostaMs = 10000;
};
TConfigAtualizacaoAPI& ConfigAtualizacaoAPI();
// Fills ConfigAtualizacaoAPI from the installation settings.
void CarregaConfigAtualizacaoAPI();

// Starts a program of the folder without waiting (the updater); replaceable by a test.
extern std::function<bool(const QString& Programa)> IniciaPrograma;

std::unique_ptr<TPrograma> ConsultaVersaoAPI(const QString& Projeto);
bool PossuiAtualizacaoAPI();
void ChamaAtualizador();
bool BaixaAtualizador(const QString& Endereco);
// Whether the updater's package is being downloaded.
bool BaixaAtualizadorEmAndamento();
void InstalaAtualizador(const QString& Arquivo);
QString VersaoPrograma();

// The detached signature of a package: Base64 of the Ed25519 signature over the package's bytes, served
// beside it as "<address>.sig". True when it verifies against the PEM public key.
bool AssinaturaValida(const QString& Pacote, const QByteArray& AssinaturaBase64, const QString& ChavePublicaPem);
// Unpacks a zip archive into Pasta: every entry first into a hidden folder there, then moved into place.
// Refuses (throws bv::Exception, writing nothing into Pasta) an archive with an absolute path, a path
// that leaves the folder or a link.
void DescompactaPacote(const QString& Pacote, const QString& Pasta);

// Forgets the run-wide state (the refresh below version 13, the installs done) and the data module.
void LiberaAtualizacaoAPI();

} // namespace bv::maint
