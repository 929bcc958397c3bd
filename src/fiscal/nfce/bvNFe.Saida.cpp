// The receipt of a sale's NFC-e: printed on the roll printer, as PDF, and by e-mail, always from the
// sale's stored documents.
#include "fiscal/nfce/bvNFe.h"

#include "entities/company/Controller.Cliente.h"
#include "entities/config/Controller.Configuracao.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/nfce/Controller.XmlVenda.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/DbError.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QDir>
#include <QFile>

using namespace kit;

// Turns a sale's stored NFC-e XML into a printed receipt, a PDF, an e-mail or a WhatsApp message,
// and also saves PDFs from XML the caller supplies. ConfiguraDanfe fills FConfDanf, and ConfDanfce
// later copies it and adds the coupon and printer settings for each output. The outputs share one
// component, FKitNfe: CarregaXml clears its note list, loads one document and returns a reference
// into it, so a later load replaces what an earlier caller held. RestauraAcentos then puts the
// sale's own texts back into that document before it is rendered.
void TbvNFe::ConfiguraDanfe()
{
  const auto conf = TController_Configuracao::GetConfigDanfeNfce();
  TConfDanfce d;
  // A width, logo size or font size that was never set (null or 0) keeps the 80 mm roll's default.
  auto ouPadrao = [](int valor, int padrao) { return valor > 0 ? valor : padrao; };
  // With no configuration, the defaults of TConfDanfce stand.
  if (conf) {
    d.Rel_largura = ouPadrao(conf->Rel_largura, d.Rel_largura);
    // Margins are copied as they are, without ouPadrao, because 0 is a usable margin while a width
    // of 0 is not.
    d.Rel_margemtopo = conf->Rel_margemtopo;
    d.Rel_margemfundo = conf->Rel_margemfundo;
    d.Rel_margemesquerda = conf->Rel_margemesquerda;
    d.Rel_margemdireita = conf->Rel_margemdireita;
    d.Rel_larguralogo = ouPadrao(conf->Rel_LarguraLogo, d.Rel_larguralogo);
    d.Rel_algutalogo = ouPadrao(conf->Rel_AlgutaLogo, d.Rel_algutalogo);
    d.Pdvvisualizarimpressoes = conf->PdvVisualizarImpressoes;
    d.Pdvexibirdescontoacrescimoitem = conf->PdvExibirDescontoAcrescimoItem;
    d.Pdvimprimiemumalinha = conf->PdvImprimiEmUmaLinha;
    d.Rel_danfcasasdecimais = conf->Rel_DanfCasasDecimais;
  }
  // The whole structure is replaced, so nothing from an earlier configuration survives a reload.
  FConfDanf = d;
}

// Works on a copy, leaving FConfDanf as it was. A caller that already holds the coupon settings
// passes them in lida; with null they are read again on each call.
TConfDanfce TbvNFe::ConfDanfce(const TController_Configuracao::TConfiguracaoCupom* lida) const
{
  TConfDanfce d = FConfDanf;
  const auto cupom = lida ? *lida : TController_Configuracao::GetConfiguracaoCupom();
  // A font size of 0 or less counts as unset and leaves the size already in the copy.
  if (cupom.PdvTamanhoFonteProdutoCupom > 0) d.Pdvtamanhofonteprodutocupom = cupom.PdvTamanhoFonteProdutoCupom;
  d.Logo = cupom.Logo;
  d.ImpressoraNFCe = TFuncoesUteis::ImpressoraNFCe();
  d.ImpressoraDireta = ImpressoraDireta;
  d.PathPDF = FKitNfe->Configuracoes().Arquivos().GetPathNFe();
  d.QuebraDeLinha = FKitNfe->Configuracoes().WebServices().QuebradeLinha;
  return d;
}

// The reference points into FKitNfe's note list and must not be used after the next load or Clear.
kit::nfe::TNFe& TbvNFe::CarregaXmlArmazenado(int32_t CodVenda)
{
  return CarregaXml(CodVenda, QString::fromUtf8(TController_XmlVenda::GetArquivoXml(CodVenda, FConn)));
}

// Takes the document from xml when it has content, otherwise from the file named after the sale's
// access key. It throws when neither source gives a note, so callers need no check on the result.
kit::nfe::TNFe& TbvNFe::CarregaXml(int32_t CodVenda, const QString& xml)
{
  auto& notas = FKitNfe->NotasFiscais();
  // Without this, Items(0) could still be the note of an earlier sale.
  notas.Clear();
  if (!xml.trimmed().isEmpty()) {
    notas.LoadFromString(xml);
  } else {
    // The key is reduced to letters and digits before it becomes part of a file path.
    const QString chave = SomenteLetrasEDigitos(TController_NFce::GetChave(CodVenda, FConn));
    if (chave.isEmpty()) throw bv::Exception(QStringLiteral("XML da NFC-e da venda %1 não encontrado").arg(CodVenda));
    notas.LoadFromFile(CaminhoXmlNFe(chave));
  }
  // A load can end without an exception and still leave no note, and Items(0) needs at least one.
  if (notas.Count() == 0) throw bv::Exception(QStringLiteral("XML da NFC-e da venda %1 não encontrado").arg(CodVenda));
  return notas.Items(0).NFe();
}

namespace {

// The sale's own texts, in the order its document was built from them.
// A key of the station's [WHATSAPP] section; empty when the file cannot be read.
QString LeIniEstacao(const QString& chave)
{
  // A failed read counts as a key that is not set, so the caller takes its "not configured" path
  // instead of failing.
  try {
    return TFuncoesUteis::LeIni(QStringLiteral("WHATSAPP"), chave);
  } catch (const std::exception&) {
    return {};
  }
}

} // namespace

// Items and payments go in as lists in the order received, so the caller's order must match that
// of the document. The issuer's texts come from Emitente, not from the sale.
TTextosOrigem TbvNFe::TextosOrigem(const bv::TObjectList<TProdutoVenda>& Itens,
                                   const bv::TObjectList<TPgtoVenda>& Pagamentos) const
{
  TTextosOrigem t;
  // A doubled backslash in a description becomes a single one: A\\B gives A\B.
  for (const auto& i : Itens)
    t.Itens << QString(i->Descricao).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  for (const auto& p : Pagamentos)
    t.Pagamentos << p->FormaPagamento;
  t.RazaoSocial = Emitente.Razaosocial;
  t.NomeFantasia = Emitente.Nomefantasia;
  t.Logradouro = Emitente.Logradouro;
  t.Complemento = Emitente.Complemento;
  t.Bairro = Emitente.Bairro;
  t.Cidade = Emitente.Nomecidade;
  return t;
}

TTextosOrigem TbvNFe::TextosDaVenda(int32_t CodVenda) const
{
  return TextosOrigem(*TController_ProdutoVenda::GetProdutos(CodVenda, false, FConn),
                      *TController_PgtoVenda::GetPagamentos(CodVenda, false, FConn));
}

void TbvNFe::Imprimir80C(int32_t CodVenda)
{
  Imprimir80C(CodVenda, nullptr);
}

// Prints with the data kept in memory from the emission, which spares reading the document, status
// and texts back from the database.
void TbvNFe::Imprimir80CEmitida(int32_t CodVenda)
{
  // Moving the data out makes it good for one print, even if that print throws. If it belongs to
  // another sale, say 120 when 121 is printed, it is dropped and 121 is read from the database.
  const std::unique_ptr<TEmitidaAgora> emitida = std::move(FEmitida);
  Imprimir80C(CodVenda, emitida && emitida->CodVenda == CodVenda ? emitida.get() : nullptr);
}

// A null Emitida means status, XML and texts come from the database. The status then picks one of
// four ways out: a message, the voiding report, the preview or the direct print.
void TbvNFe::Imprimir80C(int32_t CodVenda, const TEmitidaAgora* Emitida)
{
  try {
    InformaProgresso(5, QStringLiteral("Imprimindo o cupom"));
    const TConfDanfce conf = ConfDanfce(Emitida && Emitida->Cupom ? &*Emitida->Cupom : nullptr);
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("    Imprimir80C: ConfiguraReportNFceNormal (FastReport)"));
    LimparComponente();
    bool existe = Emitida != nullptr;
    QString status = existe ? Emitida->Status.trimmed() : QString();
    // A record counts as existing only with a Codnfce above 0; otherwise the status stays empty
    // and the next test ends the print.
    if (!Emitida) {
      const auto nfce = TController_NFce::GetNFce(CodVenda, FConn);
      existe = nfce && nfce->Codnfce > 0;
      status = existe ? nfce->Status.trimmed() : QString();
    }
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("    Imprimir80C: le NFce + XML do banco"));
    // There is nothing to load yet, so TbvDanfce gets a null document and only its answer is
    // shown.
    if (!existe || status.isEmpty()) {
      TFuncoesUteis::ExibeMensagem(TbvDanfce::Imprimir80C(nullptr, existe, status, conf), TAPressioneESC);
      return;
    }
    // The stored document, read once for whichever reader takes it.
    const QString xml =
        Emitida ? Emitida->Xml : QString::fromUtf8(TController_XmlVenda::GetArquivoXml(CodVenda, FConn));
    // This must come before CarregaXml, which expects a note and would throw if it found none in
    // the voiding's XML.
    if (status == QStringLiteral("Inutilizada")) {
      // No receipt: the stored document is the voiding's, printed by the roll layout's voiding report.
      FKitNfe->InutNFe().LerXMLFromString(xml);
      TKitNFeDANFCeFortes danfe;
      TbvDanfce::ConfiguraDanfePrint(danfe, conf);
      FKitNfe->SetDANFE(&danfe);
      FKitNfe->ImprimirInutilizacao();
      return;
    }
    nfe::TNFe& doc = CarregaXml(CodVenda, xml);
    // A cancelled sale's stored document is also read as the component's events.
    if (status == QStringLiteral("Cancelada")) FKitNfe->EventoNFe().LerXMLFromString(xml);
    TbvDanfce::RestauraAcentos(
        doc, Emitida ? Emitida->Textos : TextosDaVenda(CodVenda));
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("    Imprimir80C: reparse do XML (LoadFrom)"));
    // The preview needs both the setting switched on and no direct printer named; a direct printer
    // wins over the setting.
    if (conf.ImpressoraDireta.isEmpty() && conf.Pdvvisualizarimpressoes && status != QStringLiteral("Inutilizada")) {
      // The preview window prints from itself.
      TKitNFeDANFCeFortes danfe;
      TbvDanfce::ConfiguraDanfePrint(danfe, conf);
      // Each copy is built and shown as its own report, with ViaConsumidor set before MontarVenda
      // reads the document.
      for (const bool consumidor : TbvDanfce::ViasDoCupom(doc)) {
        danfe.ViaConsumidor = consumidor;
        auto venda = danfe.MontarVenda(doc, !danfe.ImprimeItens);
        TFuncoesUteis::ImprimeRelatorio(venda, false, conf.ImpressoraNFCe);
      }
      // The flag still holds the last copy's value here, so it is reset before the cancellation is
      // built.
      danfe.ViaConsumidor = false;
      if (status == QStringLiteral("Cancelada")) {
        danfe.Cancelada = true;
        auto cancelamento = danfe.MontarCancelamento(doc);
        TFuncoesUteis::ImprimeRelatorio(cancelamento, false, conf.ImpressoraNFCe);
      }
    } else {
      // An empty text means there is nothing to tell the user.
      const QString aviso = TbvDanfce::Imprimir80C(&doc, true, status, conf);
      if (!aviso.isEmpty()) TFuncoesUteis::ExibeMensagem(aviso, TAPressioneESC);
    }
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("    Imprimir80C: Imprimir (renderiza + impressora)"));
  } catch (const std::exception& e) {
    bv::db::Relanca(e, bv::ExceptionMessage(e));
  }
}

QByteArray TbvNFe::PDFCupom(int32_t CodVenda, bool Cupom56)
{
  try {
    const TConfDanfce conf = ConfDanfce();
    nfe::TNFe& doc = CarregaXmlArmazenado(CodVenda);
    TbvDanfce::RestauraAcentos(doc, TextosDaVenda(CodVenda));
    return TbvDanfce::PDFCupom(doc, conf, Cupom56);
  } catch (const std::exception& e) {
    // No value is returned after this call, so the function relies on Relanca leaving by
    // exception.
    bv::db::Relanca(e, bv::ExceptionMessage(e));
  }
}

QByteArray TbvNFe::getPDFCupomNormal(int32_t CodVenda)
{
  return PDFCupom(CodVenda, false);
}

QByteArray TbvNFe::getPDFCupom56C(int32_t CodVenda)
{
  return PDFCupom(CodVenda, true);
}

// Reports through its text: exceptions are caught, logged and returned as a message. An empty text
// also comes back when the user cancels the address prompt.
QString TbvNFe::EnviarEmail(int32_t CodVenda, const QString& aEmail)
{
  QString resultado;
  try {
    LimparComponente();
    TConfEmailNfce email = FEmail;
    email.Assunto = FConfigNfce.Emailassunto;
    email.Mensagem = FConfigNfce.Emailmsg;
    email.CaCertificados = TFuncoesUteis::CaCertificadosEmail();
    // The password is tested untrimmed, so one made of spaces counts as set. This return skips the
    // message at the end, leaving the caller to show the text.
    if (email.Host.trimmed().isEmpty() || email.Porta.trimmed().isEmpty() || email.Usuario.trimmed().isEmpty() ||
        email.Senha.isEmpty())
      return QStringLiteral("E-Mail Não Configurado");
    const auto venda = TController_Venda::GetVenda(CodVenda, FConn);
    TDadosVendaEmail dados;
    dados.Chave = TController_NFce::GetChave(CodVenda, FConn).trimmed();
    dados.NumeroNF = QString::number(venda->Numeronf);
    dados.ValorTotalNF = Currency(venda->Valortotalnf);
    dados.HoraSaida = venda->Horasaida.GetValueOrDefault();
    dados.DataSaida = venda->Datasaida.GetValueOrDefault();
    QString destino = aEmail.trimmed();
    // The user is asked only when there is a key, no address was given and messages may be shown.
    // In silent mode the address stays empty and is handled below.
    if (!dados.Chave.isEmpty() && destino.isEmpty() && FExibeStatus) {
      const QString cadastrado = venda->Codcliente > 0 ? TController_Cliente::GetEmail(venda->Codcliente, FConn) : QString();
      destino = cadastrado;
      if (!TFuncoesUteis::ObterCampo(QStringLiteral("E-Mail De Destino"), QStringLiteral("E-Mail"), destino)) return {};
      destino = destino.trimmed();
      // The question appears only for a registered customer and a non-blank address that differs
      // from the stored one after trimming, so accepting the suggestion never prompts a save.
      if (venda->Codcliente > 0 && !destino.isEmpty() && destino != cadastrado.trimmed() &&
          TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja salvar o e-mail no cadastro do cliente?"), TASimNao))
        TController_Cliente::AtualizaEmail(venda->Codcliente, destino, FConn);
    }
    // An empty document is passed here, since without a key or an address there is nothing to
    // load; the answer becomes the result.
    if (dados.Chave.isEmpty() || destino.isEmpty()) {
      resultado = TbvDanfce::EnviarEmail(nfe::TNFe(), {}, email, dados, destino, Emitente.Razaosocial, ConfDanfce());
    } else {
      nfe::TNFe& doc = CarregaXmlArmazenado(CodVenda);
      QByteArray xml = TController_XmlVenda::GetArquivoXml(CodVenda, FConn);
      // The stored XML is empty when the note was loaded from its file. It must be written out
      // before RestauraAcentos changes doc, or the attachment would carry the altered texts.
      if (xml.isEmpty()) xml = FKitNfe->NotasFiscais().Items(0).GravarStream();
      // The attached XML is the stored one; only the PDF takes the accents back.
      TbvDanfce::RestauraAcentos(doc, TextosDaVenda(CodVenda));
      resultado = TbvDanfce::EnviarEmail(doc, xml, email, dados, destino, Emitente.Razaosocial, ConfDanfce());
    }
  } catch (const std::exception& e) {
    resultado = bv::ExceptionMessage(e);
    bv::LogErro(QStringLiteral("bvNFe.EnviarEmail"), resultado, QStringLiteral("NFC-e"));
  }
  if (FExibeStatus && !resultado.isEmpty()) TFuncoesUteis::ExibeMensagem(resultado, TAPressioneESC);
  return resultado;
}

// Works on the XML passed in, not on a sale's stored document. The caller gets no result:
// failures, returned or thrown, go only to the log, and blank XML does nothing.
void TbvNFe::SalvarPDFEntrada(const QByteArray& ArquixoXML, const QString& Caminho, const QString& NumeroNF,
                              const QString& ChaveAcesso)
{
  if (ArquixoXML.trimmed().isEmpty()) return;
  try {
    LimparComponente();
    const QString falha = TbvDanfce::SalvarPDFEntrada(ArquixoXML, Caminho, NumeroNF, ChaveAcesso);
    if (!falha.isEmpty()) bv::LogErro(QStringLiteral("bvNFe.SalvarPDFEntrada"), falha, QStringLiteral("NFC-e"));
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("bvNFe.SalvarPDFEntrada"), bv::ExceptionMessage(e), QStringLiteral("NFC-e"));
  }
}

// Returns "Enviado" on success and otherwise the reason, without showing any message itself. The
// settings and the number are checked first, so a missing one costs no document load.
QString TbvNFe::EnviarWhatsapp(int32_t CodVenda, const QString& WhatsApp)
{
  try {
    const QString token = FConfigNfce.TokenApiWhatsApp;
    if (token.trimmed().isEmpty()) return QStringLiteral("Token Não Configurado");
    bool temDigito = false;
    // One ASCII digit is enough: "(11) 9" passes and "( ) -" does not. The number is handed on as
    // typed.
    for (QChar c : WhatsApp) temDigito = temDigito || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    if (!temDigito) return QStringLiteral("Informe um número de WhatsApp para o envio.");
    // The station's message service: arquivo.ini [WHATSAPP] URL (https), its authorities CERTIFICADOSCA.
    const QString url = LeIniEstacao(QStringLiteral("URL")).trimmed();
    if (url.isEmpty()) return QStringLiteral("Serviço de WhatsApp Não Configurado");
    const TConfDanfce conf = ConfDanfce();
    nfe::TNFe& doc = CarregaXmlArmazenado(CodVenda);
    TbvDanfce::RestauraAcentos(doc, TextosDaVenda(CodVenda));
    const QString resultado =
        TbvDanfce::EnviarWhatsapp(doc, token, url, WhatsApp, conf, LeIniEstacao(QStringLiteral("CERTIFICADOSCA")));
    // The comparison is exact, so any other answer is logged as an error and still returned.
    if (resultado != QLatin1String("Enviado"))
      bv::LogErro(QStringLiteral("bvNFe.EnviarWhatsapp"), resultado, QStringLiteral("NFC-e"));
    return resultado;
  } catch (const std::exception& e) {
    const QString texto = bv::ExceptionMessage(e);
    bv::LogErro(QStringLiteral("bvNFe.EnviarWhatsapp"), texto, QStringLiteral("NFC-e"));
    return texto;
  }
}
