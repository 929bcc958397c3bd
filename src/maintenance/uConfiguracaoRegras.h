#pragma once
// The rules of the till's "Configurações" window, without widgets: the catalogue of what each page
// edits, the checks before saving, the camera settings of arquivo.ini and the fixed order in which
// Confirmar writes everything.
#include "till/bvEstacao.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace bv::db {
class Query;
class Field;
} // namespace bv::db

// The kind of control a setting is edited with.
enum class TTipoOpcao {
  Logico,      // check box on a Boolean column
  Texto,       // one-line edit (Tamanho: at most that many characters)
  Senha,       // one-line edit masked with "*"
  Memo,        // several lines
  Numero,      // decimal value
  Inteiro,     // whole number
  Lista,       // drop-down of fixed items (Itens), the text stored
  Opcoes,      // radio group of fixed items (Itens), the chosen item's text stored
  PlanoConta,  // look-up of planoconta, the key stored
  FormaPgto,   // look-up of the forms of payment, the key stored
  Impressora,  // the installed printers, the name stored
  Imagem,      // picture with "Procurar" and "Limpar"
  ConfLogico,  // key/value check box (table config)
  ConfTexto,   // key/value edit (table config)
};

// One setting of a page: the tables are "configuracao", "configuracao2" and "configuracaonfce"; for the
// key/value kinds Tabela/Coluna/Identificador are chave/nome/identificador.
struct TOpcaoConfiguracao {
  const char* Pagina;
  const char* Grupo;
  const char* Rotulo;
  const char* Tabela;
  const char* Coluna;
  TTipoOpcao Tipo;
  int Tamanho = 0;                // characters of a text; picture width for Imagem (0: from the row)
  int Altura = 0;                 // picture height (0: from the row)
  const char* Identificador = ""; // config rows
  const char* Itens = "";         // Lista: items separated by "|"
  const char* Dica = "";          // the hint shown over the control; empty for none
};

// The pages in their order.
const QStringList& PaginasConfiguracao();
// Every setting of every page, page by page in the order they stand.
const std::vector<TOpcaoConfiguracao>& OpcoesConfiguracao();

// The states of "UF ".
const QStringList& UFsConfiguracao();

// ---- "Captura de Vídeo" (arquivo.ini, section "capturavideo") ----
struct TCapturaVideo {
  QString Modelo, Ip, Porta, Usuario, Senha, Canal;
  int Subtype = 1;
  QString Pasta;
  int SubtypeGravacao = 0;
  QString Zoom, Resolucao, Preset, Crf;
};
namespace bv::maint::capturavideo {
const QStringList& Modelos();
const QStringList& Subtypes();
const QStringList& SubtypesGravacao();
const QStringList& Zooms();
const QStringList& Resolucoes();
const QStringList& Presets();
const QStringList& Crfs();
// Each stored value made one the window can show (the defaults of an empty or unknown value).
TCapturaVideo Le(const std::function<QString(const QString& chave)>& le);
// The keys and values to write, in their order; the password protected.
QList<QPair<QString, QString>> Valores(const TCapturaVideo& c);
// Resolution, preset and CRF are chosen only with a zoom.
bool QualidadeHabilitada(const QString& zoom);
// The camera password as stored: bound to this machine; ProtegeSenha("") is "".
QString ProtegeSenha(const QString& senha);
// A stored password: one protected here read back, one in clear taken as it is; one protected on another
// machine (or damaged) reads as empty.
QString LeSenha(const QString& armazenada);
} // namespace bv::maint::capturavideo

// ---- Checks ----
// What the checks before saving look at.
struct TValidacaoConfiguracao {
  bool ImportarDav = false, ImportarComanda = false;
  bool TresValores = false, TresValoresComTitulo = false;
  QString Titulo1, Titulo2, Titulo3;
  bool EstoqueNegativo = false, BaixaEstoqueAoFinalizar = false;
};
// The first failing check's message; empty when everything may be saved.
QString ValidaConfiguracao(const TValidacaoConfiguracao& v);
// The card-payment client starts again when TEF is on and the port changed (blanks ignored).
bool ReiniciaTefConfiguracao(bool tefAtivo, const QString& porta, const QString& portaAntiga);
// Empty when the PKCS#12 bytes open with the password, else the message to show.
QString VerificaCertificadoPFX(const QByteArray& pfx, const QString& senha);
// The NFC-e settings row's fixed values and the defaults of its empty fields.
void PreencheConfiguracaoNFCePadrao(bv::db::Query& q);

// The window's side of a save: what its plain controls hold.
struct TDadosConfiguracao {
  QString Impressora; // empty: no printer chosen
  TCapturaVideo Captura;
  QString PortaPinPad;
  TValidacaoConfiguracao Conf; // the key/value switches and titles; the rest is read from the rows
  std::function<void()> GravaConfiguracoesFormulario; // writes the key/value controls
};

class TConfiguracaoRegras {
public:
  explicit TConfiguracaoRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
  ~TConfiguracaoRegras();

  bool Banco = true;
  QString old_Porta_PinPad;

  // The dataset a table's settings are edited in: the station's settings rows (configuracao,
  // configuracao2), the window's own NFC-e settings row (configuracaonfce).
  bv::db::Query& Dataset(const char* tabela);
  // The chart of accounts for the look-ups, as Abrir read it: code and description.
  const QList<QPair<int, QString>>& PlanosConta() const { return planosConta_; }

  // Opening steps on the station (they raise on the first failure; the window swallows it).
  // Answers the till's pin-pad port.
  QString Abrir();
  // The checks and then every write in its order; false (message shown, nothing written) when a check
  // fails or without database.
  bool Confirmar(const TDadosConfiguracao& d);
  // Pending edits discarded.
  void Cancelar();
  // The certificate file chosen with its password (asked when none is stored): checked, then written
  // at once. False when cancelled or refused (the row as it was).
  bool GravaCertificadoArquivo(const QByteArray& pfx);
  // The NFC-e settings row holds a certificate file and its password.
  bool CertificadoArquivoInformado();

private:
  void ReabreNFCe();
  void EditaNFCe();
  void GravaNFCe();

  bv::pdv::IEstacao& estacao_;
  std::unique_ptr<bv::db::Query> nfce_;
  QList<QPair<int, QString>> planosConta_;
  bool inativoAntes_ = false;
  bool contingenciaAntes_ = false;
};

// The station's till, its row read when the station has none yet.
int CodCaixaConfiguracao(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
