// Reports (logo rule, printer choice, printing, PDF export), e-mail and the static PIX code. The preview
// is the windows library's (hook VisualizaRelatorio); the QR window is asked of the presenter.
#include "frame/uFuncoesUteis.h"

#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/dbDMConexao.h"
#include "frame/uDMUteis.h"
#include "frame/uPedidosJanela.h"
#include "persistence/bvLinha.h"
#include "pix/KitPIXBRCode.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/net/bvSmtp.h"
#include "platform/report/bvImpressao.h"
#include "platform/report/bvRelatorio.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

using bv::report::Banda;
using bv::report::Relatorio;
using bv::report::TipoBanda;

// Changes the visibility of the bands in the caller's report, so it has to run before
// bv::report::Prepara, as ExportaRelatorioPDF() and ImprimePlanejado() do.
void TFuncoesUteis::AplicaRegraLogo(Relatorio& Rel)
{
  bool temLogo = false;
  bool lido = false;
  for (Banda* b : Rel.TodasAsBandas()) {
    if (b->Tipo != TipoBanda::DadosMestre || b->Nome.compare(QLatin1String("MDLogo"), Qt::CaseInsensitive) != 0) continue;
    // The logo is read once, at the first MDLogo band. A report without such a band never asks for
    // the configuration here, so this rule cannot throw for it.
    if (!lido) {
      temLogo = CampoLogoRelatorio()->AsBytes().size() >= 1;
      lido = true;
    }
    b->Visivel = temLogo;
  }
}

QString TFuncoesUteis::EscolheImpressora(const QString& Impressora, bool Apara)
{
  // A name of two blanks shows the difference: with Apara it counts as empty and the ini file's
  // printer is used, without Apara it is returned as it is.
  if (Apara ? !Impressora.trimmed().isEmpty() : !Impressora.isEmpty()) return Apara ? Impressora.trimmed() : Impressora;
  return ImpressoraNFCe();
}

TPlanoImpressao TFuncoesUteis::PlanejaImpressao(const QString& Impressora, bool Apara, bool DuasVias)
{
  TPlanoImpressao p;
  p.Impressora = EscolheImpressora(Impressora, Apara);
  // Throws when the configuration is not open, so no plan is made and nothing is printed.
  p.Visualiza = VisualizarImpressoes();
  // The preview takes the place of direct printing: zero copies when it is on, otherwise two or
  // one by DuasVias.
  p.Vias = p.Visualiza ? 0 : (DuasVias ? 2 : 1);
  return p;
}

QString TFuncoesUteis::CaminhoRelatorioPDF(const Relatorio& Rel)
{
  return CaminhoRelatorioPDF(Rel, QDateTime::currentDateTime());
}

// Prepares the place for the file as well as naming it: the folder is created and an old file of
// the same name is deleted before the path is returned.
QString TFuncoesUteis::CaminhoRelatorioPDF(const Relatorio& Rel, const QDateTime& Momento)
{
  const QString pasta = bv::app::PastaPrograma() + QStringLiteral("Relatorios");
  if (!QDir().mkpath(pasta)) throw bv::Exception(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
  // The report's name as a file name: no folder separators or characters Windows refuses.
  QString base = Rel.Nome;
  // Each refused or control character becomes an underscore: "Vendas/Dia" at 14:07:09 on 5 March
  // 2024 gives Vendas_Dia_05-03-2024_14-07-09.pdf.
  for (QChar& c : base)
    if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  // An empty name or one made of one or two dots would not make a usable base, so a fixed word
  // replaces it.
  if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) base = QStringLiteral("Relatorio");
  const QString nome = base + QLatin1Char('_') +
                       Momento.toString(QStringLiteral("dd-MM-yyyy_HH-mm-ss")) + QStringLiteral(".pdf");
  const QString caminho = pasta + QLatin1Char('/') + nome;
  // The name goes down to the second, so a clash needs the same report within one second; a file
  // that cannot be removed, such as one held open, stops the export.
  if (QFile::exists(caminho) && !QFile::remove(caminho))
    throw bv::Exception(QStringLiteral("Não foi possível substituir o arquivo %1").arg(caminho));
  return caminho;
}

QString TFuncoesUteis::ExportaRelatorioPDF(Relatorio& Rel)
{
  AplicaRegraLogo(Rel);
  const bv::report::RelatorioPreparado preparado = bv::report::Prepara(Rel);
  // The path is asked for only after the report is prepared, so a failure in preparing leaves no
  // earlier file deleted.
  const QString caminho = CaminhoRelatorioPDF(Rel);
  bv::report::SalvaPdf(preparado, caminho);
  return caminho;
}

Relatorio TFuncoesUteis::RelatorioComprovanteTEF()
{
  Relatorio r(QStringLiteral("ComprovanteTEF"), bv::report::Pagina::Bobina80());
  r.Titulo = QStringLiteral("Comprovante do Cartão");
  Banda& b = r.Adiciona({QStringLiteral("MDComprovante"), TipoBanda::DadosMestre, 4});
  bv::report::Objeto memo = bv::report::Objeto::NovoMemo(QStringLiteral("ComprovanteTEF"), {0, 0, 76, 4}, QString(), true, 8);
  memo.Fonte = QStringLiteral("DejaVu Sans Mono");
  memo.MantemBrancos = true; // the card receipt's lines are centred by blanks
  // The memo is added once its font and blank handling are set, because the band receives a copy.
  b.Objetos.push_back(memo);
  return r;
}

// Returns true once the message is sent. On a bv::Exception, MostraErro decides the outcome: set,
// the user is told and false is returned; clear, the exception goes on to the caller.
bool TFuncoesUteis::EnviaEmail(const QString& Host, const QString& Porta, const QString& Usuario, const QString& Senha,
                               bool SSL, const QString& Destinatario, const QString& Assunto, const QString& Anexo,
                               const QString& Corpo, bool MostraErro, bool UsaEventos)
{
  try {
    bv::net::ServidorSmtp s;
    s.Host = Host;
    bool ok = false;
    s.Porta = Porta.trimmed().toInt(&ok);
    // " 587 " passes after trimming, while "abc" fails the conversion and "70000" the range; the
    // throw lands in the catch below, so a bad port is reported like any other failure.
    if (!ok || s.Porta <= 0 || s.Porta > 65535) throw bv::net::ESmtp(QStringLiteral("Porta do servidor de e-mail inválida: %1").arg(Porta));
    s.Usuario = Usuario;
    s.Senha = Senha;
    s.Seguranca = bv::net::SegurancaDoServidor(SSL, s.Porta, Usuario);
    s.TempoLimiteMs = 300000;
    s.Tentativas = 3;
    s.CaCertificados = CaCertificadosEmail();

    bv::net::MensagemEmail m;
    m.RemetenteEndereco = Usuario;
    m.RemetenteNome = Usuario;
    m.Destinatarios = {Destinatario};
    m.Assunto = Assunto;
    m.Corpo = Corpo;
    if (!Anexo.isEmpty()) m.Anexos.push_back(bv::net::AnexoDeArquivo(Anexo));

    // UsaEventos: the steps go to the utility module's progress handler (the loading window).
    TDMUteis* eventos = UsaEventos ? DMUteis : nullptr;
    // Stays empty when events are off or the utility module does not exist; the send then runs
    // without progress steps.
    bv::net::EtapasSmtp etapas;
    if (eventos) {
      // The start and the end are reported from here, as the sender's own steps cover only what
      // lies between them.
      eventos->VUVoRura1MailProcess(TEtapaEmail::Inicio);
      etapas = [eventos](bv::net::EtapaSmtp e) {
        using N = bv::net::EtapaSmtp;
        switch (e) {
        case N::Cabecalho: eventos->VUVoRura1MailProcess(TEtapaEmail::Cabecalho); break;
        case N::Login: eventos->VUVoRura1MailProcess(TEtapaEmail::Login); break;
        case N::InicioEnvios: eventos->VUVoRura1MailProcess(TEtapaEmail::InicioEnvios); break;
        case N::Destinatarios: eventos->VUVoRura1MailProcess(TEtapaEmail::Destinatarios); break;
        case N::ListaCC: eventos->VUVoRura1MailProcess(TEtapaEmail::ListaCC); break;
        case N::ListaBCC: eventos->VUVoRura1MailProcess(TEtapaEmail::ListaBCC); break;
        case N::ListaReplyTo: eventos->VUVoRura1MailProcess(TEtapaEmail::ListaReplyTo); break;
        case N::EnviandoDados: eventos->VUVoRura1MailProcess(TEtapaEmail::EnviandoDados); break;
        case N::Logout: eventos->VUVoRura1MailProcess(TEtapaEmail::Logout); break;
        }
      };
    }
    bv::net::EnviaEmail(s, m, {}, etapas);
    if (eventos) eventos->VUVoRura1MailProcess(TEtapaEmail::Concluido);
    return true;
  } catch (const bv::Exception& e) {
    if (!MostraErro) {
      // The loading window is closed before rethrowing, since the caller may not know it is open.
      Carregando(TCFim);
      throw;
    }
    // With the events on, the utility module's error handler tells it.
    if (UsaEventos && DMUteis)
      DMUteis->VUVoRura1MailException(e.Message());
    else
      ExibeMensagem(e.Message(), TAPressioneESC);
    return false;
  }
}

// As with the printer name, an ini file that cannot be read counts as having no entry.
QString TFuncoesUteis::CaCertificadosEmail()
{
  try {
    return LeIni(QStringLiteral("EMAIL"), QStringLiteral("CERTIFICADOSCA"));
  } catch (const std::exception&) {
    return {};
  }
}

namespace {

// The emitter's name, city and CEP as a static PIX code carries them.
struct TLinhaEmitentePix final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Razaosocial;
  QString Nomecidade;
  QString Cep;
};

} // namespace

const bv::EntityMeta& TLinhaEmitentePix::Meta()
{
  // Built on the first call and shared by later ones, as the static reference is initialised once.
  static const bv::EntityMeta& m = bv::entity<TLinhaEmitentePix>("uFuncoesUteis.Relatorios.TLinhaEmitentePix")
                                       .prop(BV_MEMBRO(Razaosocial))
                                       .prop(BV_MEMBRO(Nomecidade))
                                       .prop(BV_MEMBRO(Cep))
                                       .build();
  return m;
}

// Builds the code's text only and shows nothing. Throws when the value is zero or negative, or
// when the connection module does not exist.
QString TFuncoesUteis::TextoQrCodePixEstatico(const QString& Chave, Currency Valor)
{
  if (Valor <= Currency()) throw bv::Exception(QStringLiteral("O valor do PIX deve ser maior que zero"));
  if (!DMConexao) throw bv::Exception(QStringLiteral("Dados do emitente indisponíveis"));
  bv::db::Query& e = DMConexao->TabEmitente;
  e.Open();
  // An empty emitter table gives a row of empty strings, so the code is still built, with blank
  // name, city and CEP.
  const auto emitente = e.IsEmpty() ? TLinhaEmitentePix{} : bv::LeLinha<TLinhaEmitentePix>(e);
  kit::pix::TKitPIXQRCodeEstatico qr;
  qr.Clear();
  qr.SetMerchantName(emitente.Razaosocial);
  qr.SetMerchantCity(emitente.Nomecidade);
  qr.SetPostalCode(emitente.Cep);
  qr.SetPixKey(Chave);
  qr.SetTransactionAmount(Valor);
  qr.SetAdditionalInfo(QString());
  qr.SetTxId(QString());
  return qr.AsString();
}

void TFuncoesUteis::ExibeQrCodePixEstatico(const QString& Chave, Currency Valor)
{
  TPedidoQrCode pedido;
  // The text is built before the window is asked for, so a refused value throws without a window
  // appearing.
  pedido.strQrCode = TextoQrCodePixEstatico(Chave, Valor);
  bv::ui::GetPresenter()->MostrarJanela(pedido);
}

namespace {

// The shared path of both print methods, which differ only in Apara. The report is prepared once,
// so two copies come from the same prepared pages.
void ImprimePlanejado(bv::report::Relatorio& Rel, bool DuasVias, const QString& Impressora, bool Apara)
{
  TFuncoesUteis::AplicaRegraLogo(Rel);
  const bv::report::RelatorioPreparado preparado = bv::report::Prepara(Rel);
  const TPlanoImpressao plano = TFuncoesUteis::PlanejaImpressao(Impressora, Apara, DuasVias);
  if (plano.Visualiza) {
    // Printing is left to the preview through this callback, which prints one copy per call
    // whatever DuasVias says. It refers to local variables, so it is valid only while this
    // function runs.
    bv::ganchos::VisualizaRelatorio(preparado, [&] { bv::report::Imprime(preparado, plano.Impressora); });
    return;
  }
  for (int i = 0; i < plano.Vias; ++i) bv::report::Imprime(preparado, plano.Impressora);
}

} // namespace

void TFuncoesUteis::ImprimeRelatorio(bv::report::Relatorio& Rel, bool DuasVias, const QString& Impressora)
{
  ImprimePlanejado(Rel, DuasVias, Impressora, true);
}

// Unlike ImprimeRelatorio(), the printer's name is used exactly as given, outer blanks included;
// only a truly empty one falls back to the ini file.
void TFuncoesUteis::ImprimeRelatorioImpressora(bv::report::Relatorio& Rel, bool DuasVias, const QString& Impressora)
{
  ImprimePlanejado(Rel, DuasVias, Impressora, false);
}

void TFuncoesUteis::ImprimeTextoComprovanteTEF(const QString& Texto)
{
  bv::report::Relatorio r = RelatorioComprovanteTEF();
  // The lookup depends on the object name given in RelatorioComprovanteTEF(), so the two must
  // change together.
  r.ObjetoPorNome(QStringLiteral("ComprovanteTEF"))->Texto = Texto;
  // One copy, with no printer named, so it goes to the ini file's printer or to the preview when
  // that is on.
  ImprimeRelatorio(r, false, QString());
}
