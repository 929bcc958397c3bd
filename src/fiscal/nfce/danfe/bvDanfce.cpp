/*
 * Turns an NFC-e or NF-e document into paper, a PDF file, an e-mail or a WhatsApp message, and
 * hands most outcomes back as text to show the user. ConfiguraDanfe sets what the paper and
 * template layouts have in common, and the paper and PDF setups build on it. PDFCupom makes the
 * coupon PDF that both the e-mail and the WhatsApp routes attach. Each print or send creates its
 * own layout object and fills it from the settings passed in, so nothing is carried from one call
 * to the next.
 */
#include "fiscal/nfce/danfe/bvDanfce.h"

#include "fiscal/nfce/danfe/KitNFeDANFEFR.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/xml/KitNFe.XmlReader.h"
#include "platform/net/bvHttpsCliente.h"
#include "platform/net/bvSmtp.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

namespace kit {

using nfe::TNFe;

namespace {
// The footer of the A4 DANFE of an entry invoice.
const char kRodapeDanfeA4[] = "Emitido pelo TaliscopePDV";
} // namespace

// The common base of both coupon setups; each calls it first and then adds its own fields.
void TbvDanfce::ConfiguraDanfe(TKitDFeDANFeReport& danfe, const TConfDanfce& conf)
{
  danfe.SetTipoDANFE(tiNFCe);
  danfe.MostraStatus = false;
  danfe.MostraSetup = false;
  danfe.Sistema = conf.Sistema;
  danfe.Site = conf.Site;
  danfe.QuebraDeLinha = conf.QuebraDeLinha;
  int casas = 3;
  // Only 2 and 4 are accepted as quantity decimals; 0, 3, 5 or an unset value all give 3. The mask
  // below is built from the same number, so count and mask cannot disagree.
  if (conf.Rel_danfcasasdecimais == 2 || conf.Rel_danfcasasdecimais == 4) casas = conf.Rel_danfcasasdecimais;
  danfe.CasasDecimais.SetqCom(casas);
  danfe.CasasDecimais.MaskqCom = MascaraDecimais(casas);
  danfe.SetPathPDF(conf.PathPDF);
}

void TbvDanfce::ConfiguraDanfePrint(TKitNFeDANFCeFortes& danfe, const TConfDanfce& conf)
{
  ConfiguraDanfe(danfe, conf);
  danfe.ImprimeNomeFantasia = true;
  danfe.LarguraBobina = conf.Rel_largura;
  danfe.MargemSuperior = conf.Rel_margemtopo;
  // The bottom margin is capped at 100 and the side margins at 20: a setting of 35 on the left
  // becomes 20. The top margin and the roll width go through as configured.
  danfe.MargemInferior = std::min(conf.Rel_margemfundo, 100.0);
  danfe.MargemEsquerda = std::min(conf.Rel_margemesquerda, 20.0);
  danfe.MargemDireita = std::min(conf.Rel_margemdireita, 20.0);
  // A font setting of 9 becomes a height of 12 pixels (9 / 0.75).
  danfe.FonteLinhaItem.AlturaPx = conf.Pdvtamanhofonteprodutocupom / 0.75;
  danfe.ImprimeDescAcrescItem = conf.Pdvexibirdescontoacrescimoitem;
  danfe.ImprimeLogoLateral = false;
  danfe.SetImprimeEmUmaLinha(conf.Pdvimprimiemumalinha);
  danfe.ImprimeQRCodeLateral = true;
  danfe.TamanhoLogoHeight = conf.Rel_algutalogo;
  danfe.TamanhoLogoWidth = conf.Rel_larguralogo;
  // A direct printer takes precedence over the NFC-e printer and turns the preview off whatever
  // the preview setting says; only without one does that setting count.
  if (!conf.ImpressoraDireta.isEmpty()) {
    danfe.MostraPreview = false;
    danfe.Impressora = conf.ImpressoraDireta;
  } else {
    danfe.MostraPreview = conf.Pdvvisualizarimpressoes;
    danfe.Impressora = conf.ImpressoraNFCe;
  }
  danfe.Logo = conf.Logo;
}

// The setup for the template layouts. Pos picks the coupon template and also decides the QR code's
// place: beside the text for the normal template, not for the Pos one. The event and voiding
// templates are the same for both.
void TbvDanfce::ConfiguraDanfeApp(TKitNFeDANFCEFR& danfe, const TConfDanfce& conf, bool Pos)
{
  ConfiguraDanfe(danfe, conf);
  danfe.MargemSuperior = danfe.MargemInferior = danfe.MargemEsquerda = danfe.MargemDireita = 0;
  danfe.Logo = conf.Logo;
  danfe.dmDanfe().FastFileEvento = CaminhoModeloDANFE(QStringLiteral("Report/EventosNFCe.fr3"));
  danfe.dmDanfe().FastFileInutilizacao = CaminhoModeloDANFE(QStringLiteral("Report/INUTILIZACAONFCE.fr3"));
  danfe.SetImprimeEmUmaLinha(conf.Pdvimprimiemumalinha);
  danfe.SetImprimeEmDuasLinhas(false);
  danfe.ImprimeDescAcrescItem = conf.Pdvexibirdescontoacrescimoitem;
  danfe.dmDanfe().FastFile = CaminhoModeloDANFE(Pos ? QStringLiteral("Report/NFCe_Pos.fr3") : QStringLiteral("Report/NFCe_Normal.fr3"));
  danfe.ImprimeQRCodeLateral = !Pos;
}

// Returns the accented original only when it is the document's text apart from accents and
// spacing. "Pao de Acucar" with an origin of "Pão  de Açúcar" gives "Pão de Açúcar". If the origin
// was edited since, or the document's text was shortened, the two differ and the document's text
// stays, so the print never says something other than the document.
QString TbvDanfce::ComAcentos(const QString& doDocumento, const QString& origem)
{
  const QString limpo = origem.simplified();
  if (limpo == doDocumento || bv::RemoveAccents(limpo) != doDocumento.simplified()) return doDocumento;
  return limpo;
}

// Changes the document in place. Items and payments are matched by position, so the origin lists
// must be in the document's order; when the lengths differ, the surplus entries on either side are
// left alone.
void TbvDanfce::RestauraAcentos(TNFe& NFe, const TTextosOrigem& origem)
{
  for (int i = 0; i < NFe.Det.Count() && i < origem.Itens.size(); ++i) {
    QString& x = NFe.Det[i]->Prod.xProd;
    x = ComAcentos(x, origem.Itens[i]);
  }
  for (int i = 0; i < NFe.pag.Count() && i < origem.Pagamentos.size(); ++i) {
    QString& x = NFe.pag[i]->xPag;
    if (!x.isEmpty()) x = ComAcentos(x, origem.Pagamentos[i]);
  }
  auto& e = NFe.Emit;
  e.xNome = ComAcentos(e.xNome, origem.RazaoSocial);
  e.xFant = ComAcentos(e.xFant, origem.NomeFantasia);
  e.EnderEmit.xLgr = ComAcentos(e.EnderEmit.xLgr, origem.Logradouro);
  e.EnderEmit.xCpl = ComAcentos(e.EnderEmit.xCpl, origem.Complemento);
  e.EnderEmit.xBairro = ComAcentos(e.EnderEmit.xBairro, origem.Bairro);
  e.EnderEmit.xMun = ComAcentos(e.EnderEmit.xMun, origem.Cidade);
}

// One entry per copy to print, the value telling whether it is the consumer's. A document issued
// in other than normal mode and still without a protocol number gets two, the consumer's first;
// once it has the protocol, one copy is enough.
QList<bool> TbvDanfce::ViasDoCupom(const TNFe& NFe)
{
  if (NFe.Ide.tpEmis != teNormal && NFe.procNFe.nProt.trimmed().isEmpty()) return {true, false};
  return {false};
}

// An empty result means the printing calls were made; otherwise it is the refusal to show. Both
// refusals come before any layout is created.
QString TbvDanfce::Imprimir80C(const TNFe* NFe, bool ExisteNFCe, const QString& Status, const TConfDanfce& conf)
{
  if (!ExisteNFCe) return QStringLiteral("Não Existem NFC-e Selecionada Para Efetuar a Impressão");
  if (Status.trimmed().isEmpty()) return QStringLiteral("NFC-e não Transmitida!");
  TKitNFeDANFCeFortes danfe;
  ConfiguraDanfePrint(danfe, conf);
  // A voided number has no coupon: its voiding report is printed alone and the method ends here.
  if (Status.trimmed() == QStringLiteral("Inutilizada")) {
    danfe.ImprimirINUTILIZACAO(NFe);
    return {};
  }
  // Without a document there is a single pass with ViaConsumidor false, and the null pointer is
  // handed on to the layout.
  for (const bool consumidor : NFe ? ViasDoCupom(*NFe) : QList<bool>{false}) {
    danfe.ViaConsumidor = consumidor;
    danfe.ImprimirDANFE(NFe);
  }
  danfe.ViaConsumidor = false;
  // A cancelled sale prints the coupon first and the cancellation event after it. The flag is
  // raised between the two, so it is not yet set while the coupon prints.
  if (Status.trimmed() == QStringLiteral("Cancelada")) {
    danfe.Cancelada = true;
    danfe.ImprimirEVENTO(NFe);
  }
  return {};
}

// ArquivoPDF is asked for after the export, which produces the file that is read back. A file that
// cannot be opened raises an exception, which both sending methods turn into their result text.
QByteArray TbvDanfce::PDFCupom(const TNFe& NFe, const TConfDanfce& conf, bool Cupom56)
{
  TKitNFeDANFCEFR danfe;
  ConfiguraDanfeApp(danfe, conf, Cupom56);
  // Written to the documents' PDF folder, and handed back as the file holds it.
  danfe.ImprimirDANFEPDF(&NFe);
  QFile arquivo(danfe.ArquivoPDF());
  if (!arquivo.open(QIODevice::ReadOnly))
    throw bv::Exception(QStringLiteral("PDF da NFC-e não pôde ser lido: %1").arg(danfe.ArquivoPDF()));
  return arquivo.readAll();
}

// Empty means success, but also an XML with nothing in it, for which no PDF is made. Parsing and
// layout exceptions come back as their message.
QString TbvDanfce::SalvarPDFEntrada(const QByteArray& ArquivoXML, const QString& Caminho, const QString& NumeroNF,
                                   const QString& ChaveAcesso)
{
  if (ArquivoXML.trimmed().isEmpty()) return {};
  try {
    nfe::TNFe doc;
    nfe::TNFeXmlReader leitor(&doc);
    leitor.Arquivo = QString::fromUtf8(ArquivoXML);
    if (!leitor.LerXml() || doc.infNFe.ID.isEmpty()) return QStringLiteral("XML da NF-e de entrada inválido");
    // Runs of bars shrink to one before each bar becomes a line break, so no blank lines appear:
    // "A|||B" goes to "A||B", then "A|B", then two lines. One pass would not do, as three bars
    // leave two.
    QString cpl = doc.InfAdic.infCpl;
    while (cpl.contains(QLatin1String("||"))) cpl.replace(QLatin1String("||"), QLatin1String("|"));
    doc.InfAdic.infCpl = cpl.replace(QLatin1Char('|'), QLatin1String("\r\n"));

    TKitNFeDANFEFR danfe;
    danfe.dmDanfe().FastFile = CaminhoModeloDANFE(QStringLiteral("Report/DANFeRetrato.fr3"));
    danfe.Sistema = QString::fromUtf8(kRodapeDanfeA4);
    danfe.SetTipoDANFE(tiRetrato);
    danfe.MostraPreview = false;
    danfe.MostraSetup = false;
    danfe.SetPathPDF(Caminho);
    danfe.Logo.clear();
    // The number and key name the file: only their letters, digits, blanks and hyphens, so that neither
    // can lead the file out of the folder.
    auto parteDoNome = [](const QString& s) {
      QString r;
      for (QChar c : s)
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-'))) r += c;
      return r.trimmed();
    };
    // A number "12/34" enters the name as "1234", followed by " - " and the key.
    danfe.SetNomeDocumento(parteDoNome(NumeroNF) + QStringLiteral(" - ") + parteDoNome(ChaveAcesso));
    danfe.ImprimirDANFEPDF(&doc);
    return {};
  } catch (const bv::Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

// Works on its own copy of the template and ignores case, so "[N]" counts as "[n]". Marks are
// replaced in table order, each over the whole text so far, including values already inserted.
QString TbvDanfce::PreencheModelo(QString modelo, const TDadosVendaEmail& venda)
{
  const std::pair<const char*, QString> trocas[] = {
      {"[n]", venda.NumeroNF},
      {"[vt]", bv::FormatCurr(QStringLiteral(",0.00"), venda.ValorTotalNF)},
      {"[ca]", venda.Chave},
      {"[h]", venda.HoraSaida},
      {"[d]", bv::DateToStr(venda.DataSaida)},
  };
  for (const auto& [marca, valor] : trocas) modelo.replace(QLatin1String(marca), valor, Qt::CaseInsensitive);
  return modelo;
}

// Success and failure both come back as text. The PDF is made before the connection call, so if it
// fails no message is sent.
QString TbvDanfce::EnviarEmail(const TNFe& NFe, const QByteArray& XML, const TConfEmailNfce& email,
                               const TDadosVendaEmail& venda, const QString& aEmail, const QString& RazaoSocial,
                               const TConfDanfce& conf)
{
  // The password is tested and passed on untrimmed, since blanks can be part of it; the other
  // settings are trimmed.
  if (email.Host.trimmed().isEmpty() || email.Porta.trimmed().isEmpty() || email.Usuario.trimmed().isEmpty() ||
      email.Senha.isEmpty())
    return QStringLiteral("E-Mail Não Configurado");
  if (venda.Chave.trimmed().isEmpty()) return QStringLiteral("Não e Possível Enviar E-mail, NFC-e sem Chave de Acesso");
  const QString destino = aEmail.trimmed();
  if (destino.isEmpty()) return QStringLiteral("E-mail não informado");
  try {
    bv::net::ServidorSmtp s;
    s.Host = email.Host.trimmed();
    s.Porta = bv::StrToIntDef(email.Porta, 0);
    s.Usuario = email.Usuario.trimmed();
    s.Senha = email.Senha;
    // Port and user take part in choosing the security mode, so they must be filled in first. A
    // port that is not a number arrives here as 0.
    s.Seguranca = bv::net::SegurancaDoServidor(email.SSL, s.Porta, s.Usuario);
    s.CaCertificados = email.CaCertificados;
    bv::net::MensagemEmail m;
    m.RemetenteEndereco = s.Usuario;
    m.RemetenteNome = RazaoSocial;
    m.Destinatarios = {destino};
    m.Assunto = PreencheModelo(email.Assunto, venda);
    m.Corpo = PreencheModelo(email.Mensagem, venda);
    const QString base = SomenteLetrasEDigitos(venda.Chave);
    m.Anexos.push_back({base + QStringLiteral("-nfe.xml"), XML, "application/xml"});
    m.Anexos.push_back({base + QStringLiteral("-nfe.pdf"), PDFCupom(NFe, conf, false), "application/pdf"});
    bv::net::EnviaEmail(s, m);
    return QStringLiteral("Email Enviado Com Sucesso!");
  } catch (const std::exception& e) {
    // The caller shows the text; the cause goes to the error log.
    const QString texto = bv::ExceptionMessage(e);
    bv::LogErro(QStringLiteral("TbvDanfce.EnviarEmail"), texto, QStringLiteral("NFC-e"));
    return texto;
  }
}

// Codes outside the table give the bare number, for example "HTTP 418".
QString TbvDanfce::TextoStatusHttp(int status)
{
  static const std::pair<int, const char*> textos[] = {
      {400, "Bad Request"},        {401, "Unauthorized"},          {403, "Forbidden"},
      {404, "Not Found"},          {405, "Method Not Allowed"},    {408, "Request Timeout"},
      {413, "Payload Too Large"},  {415, "Unsupported Media Type"}, {422, "Unprocessable Entity"},
      {429, "Too Many Requests"},  {500, "Internal Server Error"}, {502, "Bad Gateway"},
      {503, "Service Unavailable"}, {504, "Gateway Timeout"},
  };
  for (const auto& [codigo, texto] : textos)
    if (codigo == status) return QString::fromLatin1(texto);
  return QStringLiteral("HTTP %1").arg(status);
}

QString TbvDanfce::EnviarWhatsapp(const TNFe& NFe, const QString& Token, const QString& UrlServico, const QString& WhatsApp,
                                  const TConfDanfce& conf, const QString& CaCertificados)
{
  if (Token.trimmed().isEmpty()) return QStringLiteral("Token Não Configurado");
  QString digitos;
  // "(11) 90000-0000" is reduced to "11900000000". The prefix 55 is added below without a check,
  // so the number must be given without it.
  for (QChar c : WhatsApp)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
  if (digitos.isEmpty()) return QStringLiteral("Informe um número de WhatsApp para o envio.");
  // The token goes into a header line, where a line break would end the header and begin another.
  if (Token.contains(QLatin1Char('\r')) || Token.contains(QLatin1Char('\n'))) return QStringLiteral("Token inválido");
  try {
    const QByteArray pdf = PDFCupom(NFe, conf, false);
    // The boundary must not occur inside the PDF bytes, hence the random 64-bit part. The same
    // value has to appear in the Content-Type header, or the parts cannot be told apart.
    const QByteArray limite = "----bvDanfce" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    QByteArray corpo;
    const auto campo = [&](const QByteArray& nome, const QByteArray& valor) {
      corpo += "--" + limite + "\r\nContent-Disposition: form-data; name=\"" + nome + "\"\r\n\r\n" + valor + "\r\n";
    };
    campo("number", "55" + digitos.toLatin1());
    campo("body", "NFC-e: " + QByteArray::number(NFe.Ide.nNF));
    const QByteArray arquivo = (TKitNFeDANFCeFortes::NomeArquivoPadrao(NFe)).toLatin1();
    corpo += "--" + limite + "\r\nContent-Disposition: form-data; name=\"medias\"; filename=\"" + arquivo +
             "\"\r\nContent-Type: application/pdf\r\n\r\n" + pdf + "\r\n";
    // The two extra hyphens after the boundary mark the end of the multipart body.
    corpo += "--" + limite + "--\r\n";

    bv::net::RequisicaoHttps req;
    req.Metodo = "POST";
    // Trailing slashes are dropped so that the path joins with exactly one.
    QString url = UrlServico.trimmed();
    while (url.endsWith(QLatin1Char('/'))) url.chop(1);
    req.Url = url + QStringLiteral("/api/messages/send");
    req.Corpo = corpo;
    req.Cabecalhos = {{"Authorization", "Bearer " + Token.trimmed().toUtf8()},
                      {"Content-Type", "multipart/form-data; boundary=" + limite}};
    req.CaCertificados = CaCertificados;
    req.TempoLimiteMs = 30000;
    const bv::net::RespostaHttps r = bv::net::ExecutaHttps(req);
    // Only 200 counts as sent; any other code, 201 included, returns a status text.
    if (r.Status == 200) return QStringLiteral("Enviado");
    // The service's own status text; an answer without one (HTTP/2) gets the usual text of its code.
    const QString texto = QString::fromUtf8(r.TextoStatus).trimmed();
    return texto.isEmpty() ? TextoStatusHttp(r.Status) : texto;
  } catch (const bv::Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

} // namespace kit
