/*
 * Lays out the NFC-e consumer receipt on roll paper, as a sale or as a cancellation, and sends it
 * to the printer or preview, a stream or a PDF file. Imprimir resolves the document, has
 * MontarVenda or MontarCancelamento describe it as a list of bands, prepares that layout and
 * delivers it. Both builders add bands through Montador, so the order of their calls is the order
 * on paper. Positions are computed in pixels of 96 per inch and turned into millimetres only when
 * an object is made. Sizes follow a per-thread scale that an Escala must set before the first font
 * is asked for.
 */
#include "fiscal/nfce/danfe/KitDANFCeFortesFr.h"

#include "fiscal/nfce/danfe/KitDFeReport.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/report/bvImpressao.h"
#include "platform/rtl/BrFormat.h"
#include "platform/xml/KitValidador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace kit {

using bv::report::Banda;
using bv::report::Objeto;
using bv::report::Relatorio;
using bv::report::TipoBanda;
using nfe::TNFe;

namespace {

// The scale of the layout's own pixel sizes (fonts, value columns, QR boxes) for the receipt being laid out:
// 1, or NovaEscala over the screen's 96 pixels per inch when the component asks for another (a scale of 0 or
// less would shrink the receipt to nothing and is ignored).
thread_local double tEscala = 1;
// Sets the scale on construction and puts the earlier value back on destruction, also when a build
// throws. Arial, Credito, TituloValor and the QR sizes read it at the moment they are called, so
// one must live for the whole build. A NovaEscala of 192 gives 2, one of 72 gives 0.75.
struct Escala {
  explicit Escala(const TKitDFeReport& c) : antes(tEscala) { tEscala = c.AlterarEscalaPadrao && c.NovaEscala > 0 ? c.NovaEscala / 96.0 : 1; }
  ~Escala() { tEscala = antes; }
  double antes;
};

// Carriage returns (and CR LF) as the engine's line breaks.
QString Quebras(QString t)
{
  // The pairs go first: replacing single carriage returns before them would turn each CR LF into
  // two breaks.
  t.replace(CRLF, QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}
// Joins the parts with one blank, each trimmed and the blank ones dropped, so an address with gaps
// shows no double spaces: "A", "", " 10 " gives "A 10".
QString JuntaNaoVazios(const QStringList& partes)
{
  QStringList l;
  for (const QString& p : partes)
    if (!p.trimmed().isEmpty()) l << p.trimmed();
  return l.join(QLatin1Char(' ')).trimmed();
}

// Adds bands of one record each, top to bottom, in design pixels.
class Montador {
public:
  // Keeps a reference to the report, which must therefore outlive the builder; the width is the
  // printable one, in pixels.
  Montador(Relatorio& r, double larguraPx) : r_(r), W_(larguraPx) {}

  double Largura() const { return W_; }

  // Appends a band and returns it for the caller to fill, which the callers here do before they
  // add the next one. Text bands leave the height at 0 and take their size from what they hold.
  Banda& Nova(const QString& nome, double alturaPx = 0)
  {
    return r_.Adiciona({nome, TipoBanda::DadosMestre, TDFeReportFortes::PxParaMm(alturaPx)});
  }

  // The box is set one line high, 1.2 times the font's pixel height. The layouts that stack memos
  // inside one band advance by the same factor, so change them together.
  static Objeto Memo(const QString& nome, double xPx, double yPx, double wPx, const QString& texto,
                     const TFonteRelatorio& f, Qt::Alignment a)
  {
    Objeto o = Objeto::NovoMemo(nome, {TDFeReportFortes::PxParaMm(xPx), TDFeReportFortes::PxParaMm(yPx),
                                       TDFeReportFortes::PxParaMm(wPx), TDFeReportFortes::PxParaMm(f.AlturaPx * 1.2)},
                                Quebras(texto), true, f.Pontos());
    o.Fonte = f.Familia;
    o.Negrito = f.Negrito;
    o.Italico = f.Italico;
    o.Alinhamento = a | Qt::AlignTop;
    return o;
  }

  // A band holding one memo across the width; nothing when the text is blank.
  Banda* Texto(const QString& nome, const QString& texto, const TFonteRelatorio& f,
               Qt::Alignment a = Qt::AlignHCenter, double recuoPx = 0)
  {
    // Callers rely on this to pass optional texts untested: a blank one leaves no gap on the
    // paper. Those that go on to alter the band must test the returned pointer.
    if (texto.trimmed().isEmpty()) return nullptr;
    Banda& b = Nova(nome);
    b.Objetos.push_back(Memo(nome, recuoPx, 0, W_ - recuoPx, texto, f, a));
    return &b;
  }

  // A title at the left and its value right-aligned in a column of the given width.
  void TituloValor(const QString& nome, const QString& titulo, const QString& valor, double colunaPx,
                   const TFonteRelatorio& ft, const TFonteRelatorio& fv, double recuoPx = 0)
  {
    // The column is given in unscaled layout pixels and scaled here, while the indent is used as
    // it comes. With a width of 280, a column of 44 and scale 1, the title gets 236 pixels and the
    // value starts at 236.
    colunaPx *= tEscala;
    Banda& b = Nova(nome);
    b.Objetos.push_back(Memo(nome + QStringLiteral("Titulo"), recuoPx, 0, W_ - colunaPx - recuoPx, titulo, ft,
                             Qt::AlignLeft));
    b.Objetos.push_back(Memo(nome + QStringLiteral("Valor"), W_ - colunaPx, 0, colunaPx, valor, fv, Qt::AlignRight));
  }

  // The access key, or in red the notice of a document never answered.
  void Chave(const QString& nome, bool naoEnviada, const QString& chave, const TFonteRelatorio& f)
  {
    Banda* b = Texto(nome, naoEnviada ? QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ") : chave, f);
    // A blank key adds no band, hence the test of the pointer; the last object is the memo Texto
    // has just put in.
    if (b && naoEnviada) b->Objetos.back().Cor = QColor(Qt::red);
  }

  // A rule across the whole width, two pixels down in a band of four, used to part the sections of
  // the cancellation receipt.
  void Linha(const QString& nome)
  {
    Banda& b = Nova(nome, 4);
    Objeto l = Objeto::NovaLinha(nome, 0, TDFeReportFortes::PxParaMm(2), TDFeReportFortes::PxParaMm(W_));
    l.Espessura = TDFeReportFortes::PxParaMm(2); // a pen two pixels wide
    b.Objetos.push_back(l);
  }

  // An empty band serves as vertical space. The height is taken as given, without the scale.
  void Espaco(const QString& nome, double px) { Nova(nome, px); }

private:
  Relatorio& r_;
  double W_;
};

// The scale is applied when the font is made, so a font built before the Escala exists would keep
// the wrong size.
TFonteRelatorio Arial(double px, bool negrito = false) { return {QStringLiteral("Liberation Sans"), px * tEscala, negrito}; }
// A size already scaled (a fitted one).
TFonteRelatorio ArialEscalada(double px) { return {QStringLiteral("Liberation Sans"), px, false}; }
// The credit line's face: bold italic.
TFonteRelatorio Credito() { return {QStringLiteral("Liberation Sans"), 8 * tEscala, true, true}; }

} // namespace

QString TKitNFeDANFCeFortes::AjustarDescricaoProduto(const QString& modelo, const QString& xProd, double larguraPx,
                                                    const TFonteRelatorio& fonte)
{
  const double alvo = larguraPx - 40;
  // With no room at all the result is empty, and Texto adds no band for an empty line.
  if (alvo <= 0) return {};
  const QString desc = xProd.trimmed();
  auto texto = [&](int n) {
    // The description always takes exactly n characters, cut when longer and filled with blanks
    // when shorter. The template is copied first because replace changes the string it is called
    // on.
    return QString(modelo).replace(QStringLiteral("[DesProd]"), desc.left(n).leftJustified(n, QLatin1Char(' ')));
  };
  auto largura = [&](int n) { return TDFeReportFortes::LarguraTexto(texto(n), fonte); };
  // The shortest length from 10 to 1000 whose line reaches the width. The line grows wider with every
  // character the description takes, so the length is estimated and then stepped to, not tried one by one.
  constexpr int minimo = 10, maximo = 1000;
  const double w10 = largura(minimo);
  // Ten characters are the least kept, even if the line is then wider than the target.
  if (w10 >= alvo) return texto(minimo);
  // From the width of the description's first characters, and of blanks once it has ended.
  const int tam = int(desc.size());
  // The mean width of the first ten characters, got by subtracting the line with an empty
  // description. It is used only when the description is longer than ten, so padding blanks never
  // enter the mean.
  const double porCaractere = (w10 - largura(0)) / minimo;
  const double branco = TDFeReportFortes::LarguraTexto(QStringLiteral(" "), fonte);
  double falta = alvo - w10;
  int n = minimo;
  if (tam > minimo && porCaractere > 0) {
    const int doTexto = std::min(tam - minimo, int(std::ceil(falta / porCaractere)));
    n += doTexto;
    falta -= doTexto * porCaractere;
  }
  // What the remaining characters cannot cover is filled with blanks. A blank measured as 0 wide
  // would divide by zero, so the length jumps to the maximum and is clamped below.
  if (falta > 0) n += branco > 0 ? int(std::ceil(falta / branco)) : maximo;
  // The lower bound is 11 because a length of 10 has already been found too short.
  n = std::clamp(n, minimo + 1, maximo);
  // Down while the length before still reaches the width, else up until one reaches it.
  if (largura(n) >= alvo) {
    while (n > minimo + 1 && largura(n - 1) >= alvo) --n;
  } else {
    // The length is raised inside the condition, so the one that passes the test is the one
    // returned. The search ends at 1000 even if the width was not reached.
    while (n < maximo && largura(++n) < alvo) {
    }
  }
  return texto(n);
}

// Turns the roll's width from pixels of 96 per inch into whole millimetres: 302 / 3.7795 is 79.9,
// which rounds to 80.
int TKitNFeDANFCeFortes::LarguraPapelMm() const { return int(std::lround(LarguraBobina / (96.0 / 25.4))); }

// The text carried by the document wins; it is built by the NF-e component only when the document
// has none. With neither, the result is empty.
QString TKitNFeDANFCeFortes::TextoQRCode(const TNFe& NFe) const
{
  const QString qr = NFe.infNFeSupl.qrCode.trimmed();
  return qr.isEmpty() && KitNFe() ? KitNFe()->URLQRCodeDANFE(NFe) : qr;
}

// As with the QR code, the document's own address comes first. Otherwise the component is asked
// for the one that fits the state, the environment and the layout version.
QString TKitNFeDANFCeFortes::URLConsulta(const TNFe& NFe) const
{
  const QString url = NFe.infNFeSupl.urlChave;
  return url.isEmpty() && KitNFe() ? KitNFe()->URLConsultaNFCeDANFE(NFe.Ide.cUF, NFe.Ide.tpAmb, NFe.infNFe.Versao)
                                   : url;
}

QString TKitNFeDANFCeFortes::NomeArquivoPadrao(const TNFe& NFe)
{
  return SomenteLetrasEDigitos(ExtrairChaveAcesso(NFe.infNFe.ID)) + QStringLiteral("-nfe.pdf");
}

// A name set on the component is used as it is, also for a cancellation; the "-cancelado" mark
// goes only into the name derived from the access key. Imprimir stores the result as the report's
// name, while the PDF file is named separately.
QString TKitNFeDANFCeFortes::TituloImpressao(const TNFe& NFe, bool Cancelamento) const
{
  if (!NomeDocumento().isEmpty()) return NomeDocumento();
  return SomenteLetrasEDigitos(ExtrairChaveAcesso(NFe.infNFe.ID)) +
         (Cancelamento ? QStringLiteral("-cancelado") : QString()) + QStringLiteral("-nfe.xml");
}

// Each part brings its own separator and is added only when present, so a missing one leaves no
// stray comma or dash. Both receipts print this same text.
QString TKitNFeDANFCeFortes::MontarEnderecoEmitente(const TNFe& NFe)
{
  const auto& e = NFe.Emit.EnderEmit;
  QString r = e.xLgr;
  if (!e.nro.isEmpty()) r += QStringLiteral(", ") + e.nro;
  if (!e.xCpl.isEmpty()) r += QLatin1Char(' ') + e.xCpl;
  if (!e.xBairro.isEmpty()) r += QLatin1Char(' ') + e.xBairro;
  if (!e.xMun.isEmpty()) r += QStringLiteral(" - ") + e.xMun;
  if (!e.UF.isEmpty()) r += QStringLiteral(" - ") + e.UF;
  if (e.CEP > 0) {
    // The CEP is held as a number, so its leading zeros are restored before it is split: 1234567
    // becomes 01234567 and prints as 01234-567.
    const QString cep = QStringLiteral("%1").arg(e.CEP, 8, 10, QLatin1Char('0'));
    r += QLatin1Char(' ') + cep.left(5) + QLatin1Char('-') + cep.mid(5);
  }
  if (!e.fone.isEmpty()) {
    const QString f = e.fone;
    QString pic = f;
    // Ten digits split as 2, 4 and 4, eleven as 2, 5 and 4: 1122223333 prints as (11)2222-3333. A
    // number of another length is printed as it came.
    if (f.size() == 10) pic = QStringLiteral("(%1)%2-%3").arg(f.left(2), f.mid(2, 4), f.mid(6));
    else if (f.size() == 11) pic = QStringLiteral("(%1)%2-%3").arg(f.left(2), f.mid(2, 5), f.mid(7));
    r += QStringLiteral(" Fone: ") + pic;
  }
  if (!NFe.Emit.IE.isEmpty()) r += QStringLiteral(" I.E.: ") + FormatarIE(NFe.Emit.IE, e.UF);
  return r;
}

// The consumer's document as both receipts print it: a CPF below 12 characters, else a CNPJ.
static QString DocumentoConsumidor(const QString& doc)
{
  return doc.size() < 12 ? QStringLiteral("CONSUMIDOR CPF: ") + TKitValidador::FormatarCPF(doc)
                         : QStringLiteral("CONSUMIDOR CNPJ: ") + TKitValidador::FormatarCNPJ(doc);
}

QString TKitNFeDANFCeFortes::LinhaConsumidor(const TNFe& NFe) const
{
  // A foreign identification takes precedence over a CPF or CNPJ, and the unidentified notice
  // appears only when both are missing.
  if (!NFe.Dest.idEstrangeiro.isEmpty()) return QStringLiteral("CONSUMIDOR Id. Estrangeiro: ") + NFe.Dest.idEstrangeiro;
  const QString doc = NFe.Dest.CNPJCPF.trimmed();
  if (doc.isEmpty()) return QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
  return DocumentoConsumidor(doc);
}

// The split by level uses the three amounts held by this object, the single total uses the
// document's vTotTrib. When the split is asked for but its amounts add up to 0, the code falls
// through to the total. An empty result leaves the line off the receipt.
QString TKitNFeDANFCeFortes::TextoTributos(const TNFe& NFe) const
{
  if (ImprimeTributos == trbNenhum) return {};
  // With 10 federal, 5 state and 0 municipal the line shows a total of 15 and all three parts, the
  // zero included.
  const double soma = vTribFed + vTribEst + vTribMun;
  if (ImprimeTributos == trbSeparadamente && soma > 0)
    return QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 Estadual R$ %3 "
                          "Municipal R$ %4")
        .arg(Dinheiro(soma), Dinheiro(vTribFed), Dinheiro(vTribEst), Dinheiro(vTribMun));
  if (D(NFe.Total.ICMSTot.vTotTrib) > 0)
    return QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1").arg(Dinheiro(D(NFe.Total.ICMSTot.vTotTrib)));
  return {};
}

// Collects the notes in print order: the taxpayer's fields if asked for, the complementary
// information, then the delivery data. MontarVenda joins them with line breaks into one memo.
QStringList TKitNFeDANFCeFortes::Observacoes(const TNFe& NFe) const
{
  const QString L = CaractereQuebraDeLinha();
  QStringList l;
  if (ImprimeInfContr)
    for (int i = 0; i < NFe.InfAdic.obsCont.Count(); ++i) {
      QString t = NFe.InfAdic.obsCont[i]->xCampo + QStringLiteral(": ") + NFe.InfAdic.obsCont[i]->xTexto;
      // The component's line-break mark becomes a carriage return, which Quebras turns into the
      // engine's break when the memo is made.
      l << t.replace(L, QStringLiteral("\r"));
    }
  if (!NFe.InfAdic.infCpl.isEmpty()) l << QString(NFe.InfAdic.infCpl).replace(L, QStringLiteral("\r"));
  const auto& e = NFe.Entrega;
  // The street decides whether there is a delivery block; without it the recipient's name is left
  // out too.
  if (!e.xLgr.isEmpty()) {
    l << QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA");
    if (!e.xNome.isEmpty()) l << e.xNome;
    const QString end = JuntaNaoVazios({e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun, e.UF});
    if (!end.isEmpty()) l << end;
  }
  return l;
}

QString TKitNFeDANFCeFortes::NumeroDocumento(const TNFe& NFe) const
{
  // Padded to nine digits when formatting is on, so 123 prints as 000000123. The nine are a
  // minimum width and a longer number is not cut.
  return FormatarNumeroDocumento ? QStringLiteral("%1").arg(NFe.Ide.nNF, 9, 10, QLatin1Char('0'))
                                 : QString::number(NFe.Ide.nNF);
}

QString TKitNFeDANFCeFortes::SerieDocumento(const TNFe& NFe) const
{
  return QStringLiteral("%1").arg(NFe.Ide.serie, 3, 10, QLatin1Char('0'));
}

// Only describes the receipt; measuring the layout and output happen in Imprimir. Resumido leaves
// out the item list and its legend, while the totals still count and sum the whole document.
Relatorio TKitNFeDANFCeFortes::MontarVenda(const TNFe& NFe, bool Resumido) const
{
  // Needs a name: an unnamed temporary would be destroyed at the end of this statement and the
  // receipt built at the previous scale.
  const Escala escala(*this);
  Relatorio r(QStringLiteral("rlVenda"), bv::report::Pagina::Bobina(LarguraPapelMm()));
  r.Titulo = QStringLiteral("DANFE NFC-e");
  TDFeReportFortes::AjustarMargem(r, *this);
  // The printable width, from millimetres to pixels: an 80 mm roll with margins of 5 mm leaves 70
  // mm, about 264.6 pixels. The floor of 40 keeps wide margins from yielding a zero or negative
  // width.
  const double larguraPx = std::max(40.0, (LarguraPapelMm() - MargemEsquerda - MargemDireita) * 96.0 / 25.4);
  Montador m(r, larguraPx);
  const auto& prot = NFe.procNFe;
  // A missing protocol number decides several texts below: the copy's name, the pending notice of
  // a contingency, and whether protocol and authorisation date are printed.
  const bool semProtocolo = prot.nProt.trimmed().isEmpty();
  const bool homologacao = NFe.Ide.tpAmb == taHomologacao;
  const bool contingencia = NFe.Ide.tpEmis != teNormal;

  // Emitter block: the logo above the texts, or at their left with the texts left-justified.
  const QByteArray logo = TDFeReportFortes::CarregarLogo(Logo);
  // The emitter's texts in print order, shared by both logo layouts. A trade name that is switched
  // off becomes blank and takes no place in either.
  const struct {
    const char* nome;
    QString texto;
    TFonteRelatorio fonte;
  } emitente[] = {
      {"lNomeFantasia", ImprimeNomeFantasia ? NFe.Emit.xFant : QString(), Arial(12, true)},
      {"lRazaoSocial", QStringLiteral("CNPJ: ") + FormatarCNPJouCPF(NFe.Emit.CNPJCPF) + QLatin1Char(' ') + NFe.Emit.xNome,
       Arial(9)},
      {"lEndereco", MontarEnderecoEmitente(NFe), Arial(9)},
  };
  if (!logo.isEmpty() && ImprimeLogoLateral) {
    // The logo may take half the width at most, so the texts keep the other half: a 200 pixel logo
    // on 264 pixels is held to 132.
    const double w = std::min<double>(TamanhoLogoWidth, larguraPx / 2);
    Banda& b = m.Nova(QStringLiteral("rlbDadosCliche"), TamanhoLogoHeight);
    b.Objetos.push_back(Objeto::NovaImagem(
        QStringLiteral("imgLogo"), {0, 0, TDFeReportFortes::PxParaMm(w), TDFeReportFortes::PxParaMm(TamanhoLogoHeight)},
        logo));
    double y = 0;
    for (const auto& e : emitente) {
      if (e.texto.trimmed().isEmpty()) continue;
      b.Objetos.push_back(
          Montador::Memo(QString::fromLatin1(e.nome), w + 2, y, larguraPx - w - 2, e.texto, e.fonte, Qt::AlignLeft));
      y += e.fonte.AlturaPx * 1.2;
    }
  } else {
    if (!logo.isEmpty()) {
      // Its set size, or the picture's own when the logo sizes itself to it.
      const QImage figura = ExpandeLogoMarca ? QImage::fromData(logo) : QImage();
      const double h = figura.isNull() ? TamanhoLogoHeight : figura.height();
      const double w = std::min<double>(figura.isNull() ? TamanhoLogoWidth : figura.width(), larguraPx);
      Banda& b = m.Nova(QStringLiteral("pLogo"), h);
      b.Objetos.push_back(Objeto::NovaImagem(QStringLiteral("imgLogo"),
                                             {TDFeReportFortes::PxParaMm((larguraPx - w) / 2), 0,
                                              TDFeReportFortes::PxParaMm(w), TDFeReportFortes::PxParaMm(h)},
                                             logo));
    }
    for (const auto& e : emitente) m.Texto(QString::fromLatin1(e.nome), e.texto, e.fonte);
  }
  m.Texto(QStringLiteral("rlbMsgDANFe"), QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA"),
          Arial(7, true));
  {
    QStringList l;
    if (homologacao) l << QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO") << QStringLiteral("SEM VALOR FISCAL");
    if (contingencia && semProtocolo) l << QStringLiteral("EMITIDA EM CONTINGÊNCIA") << QStringLiteral("Pendente de Autorização");
    // A contingency receipt that has its protocol, outside homologation, gets here with an empty
    // list; Texto then adds nothing and the null pointer skips the background.
    if (contingencia || homologacao)
      if (Banda* b = m.Texto(QStringLiteral("rlbMsgContingencia"), l.join(QLatin1Char('\n')), Arial(9, true))) {
        // A silver background behind the text, as tall as its lines.
        Objeto fundo = Objeto::NovoRetangulo(QStringLiteral("rlbMsgContingenciaFundo"),
                                             {0, 0, TDFeReportFortes::PxParaMm(m.Largura()), 0});
        fundo.Fundo = QColor(0xC0, 0xC0, 0xC0);
        fundo.Espessura = 0;
        fundo.AcompanhaBanda = true;
        // Put ahead of the memo in the band's list, so that it lies behind the text and not over
        // it.
        b->Objetos.insert(b->Objetos.begin(), fundo);
      }
  }

  // Items.
  if (!Resumido) {
    const TFonteRelatorio legenda = Arial(9, true);
    m.Texto(QStringLiteral("rlbLegenda"),
            TDFeReportFortes::EspacejarTextoGrafico(QStringLiteral("#|Cód|Descrição|Qtd|Un|Vl Unit.|Vl Total"),
                                                    larguraPx - 10, legenda),
            legenda, Qt::AlignRight);
    // The item font is taken as the component has it set, without tEscala, unlike the fonts made
    // by Arial.
    const TFonteRelatorio fi = FonteLinhaItem;
    const double recuo = 3 * 96 / 25.4; // 3 mm in pixels
    for (int i = 0; i < NFe.Det.Count(); ++i) {
      const auto& p = NFe.Det[i]->Prod;
      const QString num = QStringLiteral("%1").arg(p.nItem, 3, 10, QLatin1Char('0'));
      const QString cod = ManterCodigo(p.cEAN, p.cProd);
      const QString qtd = FormatarQuantidade(D(p.qCom), false);
      const QString unit = FormatarValorUnitario(p.vUnCom);
      const QString total = Dinheiro(D(p.vProd));
      // Three layouts: everything on one fitted line; a fitted description line above the amounts;
      // or the full description with the product's additional information above the amounts. Only
      // the last one prints the description uncut.
      if (ImprimeEmUmaLinha()) {
        m.Texto(QStringLiteral("mLinhaItem"),
                AjustarDescricaoProduto(num + QLatin1Char(' ') + cod + QStringLiteral(" [DesProd] ") + qtd + QLatin1Char(' ') +
                                            p.uCom.trimmed() + QStringLiteral(" X ") + unit + QLatin1Char(' ') + total,
                                        p.xProd, larguraPx, fi),
                fi, Qt::AlignLeft);
      } else {
        QString linha;
        if (ImprimeEmDuasLinhas()) {
          linha = AjustarDescricaoProduto(num + QLatin1Char(' ') + cod + QStringLiteral(" [DesProd]"), p.xProd, larguraPx, fi);
        } else {
          linha = num + QLatin1Char(' ') + cod + QLatin1Char(' ') + p.xProd.trimmed();
          const QString adic = ManterinfAdProd(NFe, i);
          // Appended as returned, with no blank put in between.
          if (!adic.trimmed().isEmpty()) linha += adic;
        }
        m.Texto(QStringLiteral("mLinhaItem"), linha, fi, Qt::AlignLeft);
        const double col = 44;
        m.TituloValor(QStringLiteral("rlbDetItem"),
                      TDFeReportFortes::EspacejarTextoGrafico(QStringLiteral("| ") + qtd + QLatin1Char('|') + p.uCom.trimmed() +
                                                                  QStringLiteral(" X ") + unit + QLatin1Char('|'),
                                                              larguraPx - col - 10, fi),
                      total, col, fi, fi);
      }
      // Ends the item here when adjustments are not to be shown; anything meant for every item has
      // to come before this line.
      if (!ImprimeDescAcrescItem) continue;
      const double desc = CalcularValorDescontoItem(NFe, i);
      // The net value is printed once, after the last adjustment present, so each step checks that
      // no later one follows. With a discount and freight but no surcharge, the lines are
      // Desconto, Frete and one Valor Líquido computed with both flags. Insurance and other
      // charges count together as the surcharge, which comes last and needs no such check.
      const bool frete = D(p.vFrete) > 0, outros = D(p.vSeg) + D(p.vOutro) > 0;
      if (desc > 0) {
        m.TituloValor(QStringLiteral("rlbDescItem"), QStringLiteral("Desconto"),
                      FormatarNumeroBr(desc, QStringLiteral("-,0.00")), 54, fi, fi, recuo);
        if (!frete && !outros)
          m.TituloValor(QStringLiteral("rlbDescItemLiquido"), QStringLiteral("Valor Líquido"),
                        Dinheiro(CalcularValorLiquidoItem(NFe, i, TVLDesconto)), 54, fi, fi, recuo);
      }
      if (frete) {
        m.TituloValor(QStringLiteral("rlbFreteItem"), QStringLiteral("Frete"),
                      FormatarNumeroBr(D(p.vFrete), QStringLiteral("+,0.00")), 64, Arial(9), Arial(9), recuo);
        if (!outros)
          m.TituloValor(QStringLiteral("rlbFreteItemLiquido"), QStringLiteral("Valor Líquido"),
                        Dinheiro(CalcularValorLiquidoItem(NFe, i, TVLFrete | TVLDesconto)), 64, Arial(9), Arial(9), recuo);
      }
      if (outros) {
        m.TituloValor(QStringLiteral("rlbOutroItem"), QStringLiteral("Acréscimo"),
                      FormatarNumeroBr(D(p.vSeg) + D(p.vOutro), QStringLiteral("+,0.00")), 54, fi, fi, recuo);
        m.TituloValor(QStringLiteral("rlbOutroItemLiquido"), QStringLiteral("Valor Líquido"),
                      Dinheiro(CalcularValorLiquidoItem(NFe, i, TVLFrete | TVLDesconto | TVLOutros)), 54, fi, fi, recuo);
      }
    }
    m.Espaco(QStringLiteral("rlbGap"), 2);
  }

  // Totals and payments.
  const auto& tot = NFe.Total.ICMSTot;
  // Counts the item lines, not the quantities sold: three products print as 003 whatever their
  // amounts.
  m.TituloValor(QStringLiteral("rlbTotal"), QStringLiteral("QTD. TOTAL DE ITENS"),
                QStringLiteral("%1").arg(NFe.Det.Count(), 3, 10, QLatin1Char('0')), 64, Arial(9, true), Arial(9, true));
  // The gross value, products plus services, before the discounts and additions listed below it.
  m.TituloValor(QStringLiteral("rlbTotalValor"), QStringLiteral("VALOR TOTAL R$"),
                Dinheiro(D(tot.vProd) + D(NFe.Total.ISSQNtot.vServ)), 64, Arial(9, true), Arial(9, true));
  const double descTotal = CalcularValorDescontoTotal(NFe);
  if (descTotal > 0)
    m.TituloValor(QStringLiteral("rlbTotalDesconto"), QStringLiteral("Descontos R$"), QStringLiteral("-") + Dinheiro(descTotal),
                  44, Arial(9), Arial(9, true));
  if (D(tot.vFrete) > 0)
    m.TituloValor(QStringLiteral("rlbTotalFrete"), QStringLiteral("Frete R$"), QStringLiteral("+") + Dinheiro(D(tot.vFrete)),
                  44, Arial(9), Arial(9, true));
  if (D(tot.vSeg) + D(tot.vOutro) > 0)
    m.TituloValor(QStringLiteral("rlbTotalAcrescimo"), QStringLiteral("Acréscimos R$"),
                  QStringLiteral("+") + Dinheiro(D(tot.vSeg) + D(tot.vOutro)), 44, Arial(9), Arial(9, true));
  // Shown only when an addition or discount makes the payable amount worth telling apart from the
  // gross one. The figure is the document's own vNF and is not recomputed from the lines above.
  if (D(tot.vFrete) + D(tot.vSeg) + D(tot.vOutro) > 0 || D(tot.vDesc) > 0)
    m.TituloValor(QStringLiteral("rlbTotalAPagar"), QStringLiteral("VALOR A PAGAR R$"), Dinheiro(D(tot.vNF)), 64,
                  Arial(9, true), Arial(9, true));
  m.TituloValor(QStringLiteral("rlbPagamentoTitulo"), QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("Valor Pago"), 48,
                Arial(9, true), Arial(9, true));
  for (int i = 0; i < NFe.pag.Count(); ++i)
    m.TituloValor(QStringLiteral("rlbPagamento"), ManterDescricaoPagamentos(*NFe.pag[i]), Dinheiro(D(NFe.pag[i]->vPag)),
                  44, Arial(9), Arial(9));
  // The change recorded in the document wins; a zero there falls back to the amount set on the
  // component. Zero or less prints no line.
  const double troco = D(NFe.pag.vTroco) != 0 ? D(NFe.pag.vTroco) : vTroco;
  if (troco > 0) m.TituloValor(QStringLiteral("rlbTroco"), QStringLiteral("Troco R$"), Dinheiro(troco), 44, Arial(9), Arial(9));

  // Key, number and messages.
  const QString via = semProtocolo ? QStringLiteral(" Via ") + (ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Empresa"))
                                   : QString();
  QStringList fiscal;
  if (homologacao) fiscal << QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO") << QStringLiteral("SEM VALOR FISCAL");
  if (!prot.xMsg.trimmed().isEmpty()) fiscal << prot.xMsg;
  QStringList contingenciaMsg;
  if (contingencia && semProtocolo)
    contingenciaMsg << QStringLiteral("EMITIDA EM CONTINGÊNCIA") << QStringLiteral("Pendente de Autorização");
  const QString numero = NumeroDocumento(NFe), serie = SerieDocumento(NFe), emissao = DataHora(NFe.Ide.dEmi);
  m.Texto(QStringLiteral("lTitConsulteChave"), QStringLiteral("Consulte pela Chave de Acesso em"), Arial(9, true));
  const QString url = URLConsulta(NFe);
  // The address starts at 13 pixels and is fitted to the width, with 5 points (5 / 0.75, about
  // 6.67 pixels) as the limit. Arial(13) already carries the scale, so the result goes through
  // ArialEscalada: at scale 2, calling Arial again would turn 26 into 52.
  m.Texto(QStringLiteral("lURLConsulta"), url, ArialEscalada(TDFeReportFortes::DiminuirFonteSeNecessario(url, larguraPx, Arial(13), 5 / 0.75)));
  // Only a normal emission with no answer status counts as not sent. A contingency receipt is
  // handed over before it is transmitted, so it keeps its access key.
  const bool naoEnviada = NFe.Ide.tpEmis == teNormal && prot.cStat == 0;
  m.Chave(QStringLiteral("lChaveDeAcesso"), naoEnviada, FormatarChaveAcesso(ExtrairChaveAcesso(NFe.infNFe.ID)), Arial(9));

  const QString consumidor = LinhaConsumidor(NFe);
  // The name is printed only next to an identified consumer; without any document it would
  // contradict the notice above it.
  const QString nome = NFe.Dest.idEstrangeiro.isEmpty() && NFe.Dest.CNPJCPF.trimmed().isEmpty() ? QString() : NFe.Dest.xNome;
  const auto& ed = NFe.Dest.EnderDest;
  const QString endereco = JuntaNaoVazios({ed.xLgr, ed.nro, ed.xCpl, ed.xBairro, ed.xMun});
  const QString protocolo = semProtocolo ? QString() : QStringLiteral("Protocolo de Autorização: ") + prot.nProt.trimmed();
  // Needs both a protocol and a receipt time; a time of 0 means unset and would print a
  // meaningless date.
  const QString dataAut = semProtocolo || double(prot.dhRecbto) == 0
                              ? QString()
                              : QStringLiteral("Data de Autorização ") + DataHora(prot.dhRecbto);
  const QString qr = TextoQRCode(NFe);

  // Both arrangements print the texts prepared above: either one band with the QR code at the left
  // and a column beside it, or a band for each text with the code centred below.
  if (ImprimeQRCodeLateral) {
    // The code is limited to half the width so that the column beside it keeps at least nearly the
    // other half.
    const double qrPx = std::min(144.0 * tEscala, larguraPx / 2);
    QStringList numeroSerie{QStringLiteral("NFC-e nº ") + numero + QLatin1Char(' '),
                            QStringLiteral("Série ") + serie + QLatin1Char(' '), emissao};
    // Here the copy's name takes a line of its own; the other arrangement appends it to the number
    // line, which is why the text begins with a blank.
    if (!via.isEmpty()) numeroSerie << via;
    // The column's memos one under another, each in its own weight; a blank one takes no place.
    const struct {
      const char* nome;
      QString texto;
      bool negrito;
    } coluna[] = {{"lConsumidor1", consumidor, true},
                  {"lNomeConsumidor1", nome, true},
                  {"lEnderecoConsumidor1", endereco, false},
                  {"lNumeroSerie1", numeroSerie.join(QLatin1Char('\n')), true},
                  {"lProtocolo1", protocolo, true},
                  {"lDataAutorizacao1", dataAut, true},
                  {"lContingencia1", contingenciaMsg.join(QLatin1Char('\n')), true},
                  {"lMensagemFiscal1", fiscal.join(QLatin1Char('\n')), false}};
    // Needs a band of its own above the code, as the column holds only the texts listed in the
    // table.
    if (Cancelada) m.Texto(QStringLiteral("lCancelada"), QStringLiteral("NFC-e CANCELADA"), Arial(9, true));
    Banda& b = m.Nova(QStringLiteral("rlbQRLateral"), 120 * tEscala);
    b.Objetos.push_back(Objeto::NovoQrCode(QStringLiteral("imgQRCodeLateral"),
                                           {0, 0, TDFeReportFortes::PxParaMm(qrPx), TDFeReportFortes::PxParaMm(qrPx)}, qr));
    double y = 0;
    for (const auto& c : coluna) {
      if (c.texto.trimmed().isEmpty()) continue;
      const TFonteRelatorio f = Arial(8, c.negrito);
      b.Objetos.push_back(Montador::Memo(QString::fromLatin1(c.nome), qrPx + 2, y, larguraPx - qrPx - 2, c.texto, f,
                                         Qt::AlignHCenter));
      y += f.AlturaPx * 1.2;
    }
  } else {
    m.Texto(QStringLiteral("lConsumidor"), consumidor, Arial(9, true));
    m.Texto(QStringLiteral("lNomeConsumidor"), nome, Arial(9));
    m.Texto(QStringLiteral("lEnderecoConsumidor"), endereco, Arial(9));
    m.Texto(QStringLiteral("lNumeroSerie"),
            QStringLiteral("NFC-e nº ") + numero + QLatin1Char(' ') + QStringLiteral("Série ") + serie + QLatin1Char(' ') +
                emissao + via,
            Arial(9, true));
    m.Texto(QStringLiteral("lProtocolo"), protocolo, Arial(9));
    m.Texto(QStringLiteral("lDataAutorizacao"), dataAut, Arial(9));
    m.Texto(QStringLiteral("lContingencia"), contingenciaMsg.join(QLatin1Char('\n')), Arial(9, true));
    if (Cancelada) m.Texto(QStringLiteral("lCancelada"), QStringLiteral("NFC-e CANCELADA"), Arial(9, true));
    m.Texto(QStringLiteral("lMensagemFiscal"), fiscal.join(QLatin1Char('\n')), Arial(9));
    // On a narrow roll the code shrinks to the full width and its left offset becomes 0. On 264.6
    // pixels at scale 1 it keeps 137 and starts at about 63.8.
    const double qrPx = std::min(137.0 * tEscala, larguraPx);
    Banda& b = m.Nova(QStringLiteral("rlbQRCode"), qrPx);
    b.Objetos.push_back(Objeto::NovoQrCode(QStringLiteral("imgQRCode"),
                                           {TDFeReportFortes::PxParaMm((larguraPx - qrPx) / 2), 0,
                                            TDFeReportFortes::PxParaMm(qrPx), TDFeReportFortes::PxParaMm(qrPx)},
                                           qr));
  }

  // Footer.
  m.Texto(QStringLiteral("lObservacoes"), Observacoes(NFe).join(QLatin1Char('\n')), Arial(9));
  m.Texto(QStringLiteral("lTitLei12741"), TextoTributos(NFe), Arial(9));
  // The credit line ends eight blanks before the margin; without a name, the layout's own text.
  m.Texto(QStringLiteral("lSistema"), Sistema.isEmpty() ? QStringLiteral("Projeto Kit  ") : Sistema + QString(8, u' '),
          Credito(),
          Qt::AlignRight);
  m.Espaco(QStringLiteral("pGapEspacofinalVenda"), EspacoFinal);
  return r;
}

// Uses the same fonts, scale and helpers as the sale but prints no items, totals or payments.
// Rules are added whether or not the texts after them are blank, so an optional section has to be
// guarded together with its rule.
Relatorio TKitNFeDANFCeFortes::MontarCancelamento(const TNFe& NFe) const
{
  const Escala escala(*this);
  Relatorio r(QStringLiteral("rlCancelamento"), bv::report::Pagina::Bobina(LarguraPapelMm()));
  r.Titulo = QStringLiteral("Cancelamento da NFC-e");
  TDFeReportFortes::AjustarMargem(r, *this);
  // Its bands keep an inner margin of 1 mm on each side.
  r.Formato.MargemEsquerda += 1;
  // The extra millimetre is added after AjustarMargem, so that it comes on top of the configured
  // margins.
  r.Formato.MargemDireita += 1;
  // The 2 taken off matches the inner millimetre on each side and must change with it: 80 mm with
  // margins of 5 leaves 68 mm, about 257 pixels.
  const double larguraPx = std::max(40.0, (LarguraPapelMm() - MargemEsquerda - MargemDireita - 2) * 96.0 / 25.4);
  Montador m(r, larguraPx);
  const auto& prot = NFe.procNFe;

  m.Linha(QStringLiteral("lnEmitente"));
  m.Texto(QStringLiteral("lNomeFantasiaCanc"), NFe.Emit.xFant, Arial(15, true));
  m.Texto(QStringLiteral("lRazaoSocialCanc"), NFe.Emit.xNome, Arial(9));
  QString docs = QStringLiteral("CNPJ:") + NFe.Emit.CNPJCPF;
  if (!NFe.Emit.IE.isEmpty()) docs += QStringLiteral(" IE:") + NFe.Emit.IE;
  if (!NFe.Emit.IM.isEmpty()) docs += QStringLiteral(" IM:") + NFe.Emit.IM;
  m.Texto(QStringLiteral("lEmitCNPJ_IE_IM_Camc"), docs, Arial(9));
  m.Texto(QStringLiteral("lEnderecoCanc"), MontarEnderecoEmitente(NFe), Arial(9));
  m.Linha(QStringLiteral("lnTitulo"));
  m.Texto(QStringLiteral("lTituloCanc"),
          QStringLiteral("DANFE NFC-e - Documento Auxiliar\nda Nota Fiscal Eletrônica para Consumidor Final\n"
                         "DOCUMENTO CANCELADO"),
          Arial(11, true));
  // The whole section depends on the text, since its rule and heading would otherwise stand over
  // nothing.
  if (!NFe.InfAdic.infCpl.isEmpty()) {
    m.Linha(QStringLiteral("lnMensagemContribuinte"));
    m.Texto(QStringLiteral("lTitMensagemContribuinteCanc"), QStringLiteral("AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE"),
            Arial(8, true));
    m.Texto(QStringLiteral("lObservacoesCanc"), QString(NFe.InfAdic.infCpl).replace(CaractereQuebraDeLinha(), QStringLiteral("\r")),
            Arial(8));
  }
  m.Linha(QStringLiteral("lnConsumidor"));
  m.Texto(QStringLiteral("lTitConsumidorCanc"), QStringLiteral("CONSUMIDOR"), Arial(9, true));
  QString consumidor;
  const QString doc = NFe.Dest.CNPJCPF.trimmed();
  // The same precedence as LinhaConsumidor, but with the name on the same line; an unidentified
  // consumer gets no name.
  if (!NFe.Dest.idEstrangeiro.isEmpty())
    consumidor = QStringLiteral("CONSUMIDOR ID Estrangeiro: ") + NFe.Dest.idEstrangeiro + QLatin1Char(' ') + NFe.Dest.xNome;
  else if (doc.isEmpty())
    consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
  else
    consumidor = DocumentoConsumidor(doc) + QLatin1Char(' ') + NFe.Dest.xNome;
  m.Texto(QStringLiteral("lCPF_CNPJ_ID_Canc"), consumidor, Arial(9));
  const auto& ed = NFe.Dest.EnderDest;
  m.Texto(QStringLiteral("lEnderecoConsumidorCanc"), JuntaNaoVazios({ed.xLgr, ed.nro, ed.xCpl, ed.xBairro, ed.xMun}), Arial(9));

  m.Linha(QStringLiteral("lnMensagemFiscal"));
  // One message at most: homologation hides the contingency notice. In normal production the text
  // is blank and only the rule above remains.
  const QString msg = NFe.Ide.tpAmb == taHomologacao ? QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")
                      : NFe.Ide.tpEmis != teNormal   ? QStringLiteral("EMITIDA EM CONTINGÊNCIA")
                                                     : QString();
  m.Texto(QStringLiteral("lMensagemFiscalCanc"), msg, Arial(8, true));
  m.Texto(QStringLiteral("lNumeroSerieCanc"),
          QStringLiteral("Número ") + NumeroDocumento(NFe) + QStringLiteral(" - ") + QStringLiteral("Série ") + SerieDocumento(NFe),
          Arial(8));
  m.Texto(QStringLiteral("lEmissaoViaCanc"),
          QStringLiteral("Emissão ") + DataHora(NFe.Ide.dEmi) + QStringLiteral(" - ") + QStringLiteral("Via ") +
              (ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Estabelecimento")),
          Arial(8));
  m.Linha(QStringLiteral("lnChave"));
  const QString consulta = QStringLiteral("Consulte pela Chave de Acesso em ") + URLConsulta(NFe);
  m.Texto(QStringLiteral("lTitConsulteChaveCanc"), consulta,
          ArialEscalada(TDFeReportFortes::DiminuirFonteSeNecessario(consulta, larguraPx, Arial(8), 5 / 0.75)));
  m.Texto(QStringLiteral("lTitChaveCanc"), QStringLiteral("CHAVE DE ACESSO"), Arial(8, true));
  // Unlike the sale, the notice depends on the answer status alone, whatever the type of emission.
  m.Chave(QStringLiteral("lChaveDeAcessoCanc"), prot.cStat == 0, FormatarChaveAcesso(ExtrairChaveAcesso(NFe.infNFe.ID)),
          Arial(8));
  if (Cancelada) m.Texto(QStringLiteral("lCanceladaCanc"), QStringLiteral("NFC-e CANCELADA"), Arial(9, true));
  m.Texto(QStringLiteral("rllFisco"), prot.xMsg, Arial(8));

  m.Linha(QStringLiteral("lnRodape"));
  m.Texto(QStringLiteral("lTitQRCanc"), QStringLiteral("Consulta via leitor de QR Code"), Arial(8));
  const double qrPx = std::min(137.0 * tEscala, larguraPx);
  Banda& b = m.Nova(QStringLiteral("imgQRCodeCanc"), qrPx);
  b.Objetos.push_back(Objeto::NovoQrCode(QStringLiteral("imgQRCodeCanc"),
                                         {TDFeReportFortes::PxParaMm((larguraPx - qrPx) / 2), 0,
                                          TDFeReportFortes::PxParaMm(qrPx), TDFeReportFortes::PxParaMm(qrPx)},
                                         TextoQRCode(NFe)));
  // The label keeps this text from being blank, so the line is printed even when the number and
  // the time are missing.
  m.Texto(QStringLiteral("lProtocoloCanc"),
          QStringLiteral("Protocolo de Autorização: ") + prot.nProt + QLatin1Char(' ') +
              (double(prot.dhRecbto) == 0 ? QString() : DataHora(prot.dhRecbto)),
          Arial(8, true));
  m.Texto(QStringLiteral("lSistemaCanc"), Sistema.isEmpty() ? QStringLiteral("Projeto Kit") : Sistema + QString(8, u' '),
          Credito(),
          Qt::AlignRight);
  m.Espaco(QStringLiteral("pGapEspacofinalCancelamento"), EspacoFinal);
  return r;
}

// The single path for every kind of output: a filter of fiNenhum goes to the printer or preview,
// any other makes a PDF, written to the stream if one is given and else to a file. Failed writes
// raise EKitDANFE.
void TKitNFeDANFCeFortes::Imprimir(const TNFe* NFe, bool Cancelamento, bool Resumido, TKitNFeDANFCeFiltro Filtro,
                                   QIODevice* AStream)
{
  // A reference, not a copy: the document has to stay alive and unchanged until the output is
  // done.
  const TNFe& doc = AtribuirNFe(NFe);
  // The receipt's texts are measured once, for its build and its layout.
  const bv::report::Medidas medidas;
  // The component can force the short form: with ImprimeItens off, a sale is printed without its
  // items even if the caller asked for the full one.
  Relatorio r = Cancelamento ? MontarCancelamento(doc) : MontarVenda(doc, Resumido || !ImprimeItens);
  r.Nome = TituloImpressao(doc, Cancelamento);
  bv::report::RelatorioPreparado preparado = bv::report::Prepara(r);
  if (Filtro == fiNenhum) {
    // Duplex off: a receipt is printed on one side.
    const TDFeReportFortes::AjusteImpressao ajuste = TDFeReportFortes::AjustarReport(*this);
    // The lambda holds preparado and ajuste by reference, so it must run before this block is left
    // and must not be stored.
    ImprimeOuVisualiza(preparado, [&] { bv::report::Imprime(preparado, ajuste.Impressora, ajuste.Copias, true); });
    return;
  }
  // The PDF filter's document creator.
  preparado.Autor = QStringLiteral("Projeto Kit");
  const QByteArray pdf = bv::report::ParaPdf(preparado);
  if (AStream) {
    // A device may accept fewer bytes than offered or return -1; either would leave a truncated
    // PDF and counts as failure.
    if (AStream->write(pdf) != pdf.size()) throw EKitDANFE(QStringLiteral("Erro ao gerar PDF. ") + AStream->errorString());
    return;
  }
  // Only the last component of the name is used below: "a/b.pdf" gives "b.pdf" in the PDF folder.
  // A name ending in a slash has none, and AjustarFiltroPDF then receives an empty string.
  const QString nome = NomeDocumento().trimmed().isEmpty() ? NomeArquivoPadrao(doc) : NomeDocumento();
  // The name is confined to the PDF folder.
  const QString arquivo = TDFeReportFortes::AjustarFiltroPDF(
      QFileInfo(nome).fileName().trimmed().isEmpty() ? QString() : QDir(PathPDF()).filePath(QFileInfo(nome).fileName()));
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size())
    throw EKitDANFE(QStringLiteral("Erro ao gerar PDF. ") + f.errorString());
  // Set only once the whole file has been written; output to a stream leaves it as it was.
  FArquivoPDF = arquivo;
}

// The entry points for a sale differ only in what they pass on: the short form or not, printer or
// PDF, and the stream if there is one.
void TKitNFeDANFCeFortes::ImprimirDANFE(const TNFe* NFe) { ImprimirVenda(NFe, false, fiNenhum, nullptr); }
void TKitNFeDANFCeFortes::ImprimirDANFEResumido(const TNFe* NFe) { ImprimirVenda(NFe, true, fiNenhum, nullptr); }
// An explicit document always wins over the component's list. The result refers to the caller's
// object or to the list's, so neither may be released while it is in use.
const TNFe& TKitNFeDANFCeFortes::AtribuirNFe(const TNFe* NFe) const
{
  if (NFe) return *NFe;
  // The component's first document, when its list holds one.
  if (KitNFe() && KitNFe()->QuantidadeNFe() > 0) return KitNFe()->NFeDaLista(0);
  return Documento(nullptr);
}

void TKitNFeDANFCeFortes::ImprimirDANFEPDF(const TNFe* NFe)
{
  // Cleared first, so that a run that fails or has nothing to print does not leave the path of an
  // earlier call.
  FArquivoPDF.clear();
  // A given document, or the lack of a component to list others, means one PDF only.
  if (NFe || !KitNFe()) {
    ImprimirVenda(NFe, false, fiPDF, nullptr);
    return;
  }
  // One PDF per document of the NF-e component, in its order.
  struct Volta {
    int& i;
    // Runs on every way out, so an exception in the middle of the list cannot leave the index
    // pointing at a document for the next print.
    ~Volta() { i = 0; }
  } volta{IndexImpressaoIndividual};
  // An empty list writes no PDF and raises no error here.
  for (int i = 0; i < KitNFe()->QuantidadeNFe(); ++i) {
    IndexImpressaoIndividual = i; // counted from 0, as the folder of each PDF is chosen
    ImprimirVenda(&KitNFe()->NFeDaLista(i), false, fiPDF, nullptr);
  }
}
// One call for one document: unlike the overload without a stream, a null document does not walk
// the component's list, since several PDFs in a row on one stream would not form a valid file.
void TKitNFeDANFCeFortes::ImprimirDANFEPDF(QIODevice& AStream, const TNFe* NFe) { ImprimirVenda(NFe, false, fiPDF, &AStream); }
// The short form also makes a single call and does not go through the list.
void TKitNFeDANFCeFortes::ImprimirDANFEResumidoPDF(const TNFe* NFe) { ImprimirVenda(NFe, true, fiPDF, nullptr); }
void TKitNFeDANFCeFortes::ImprimirDANFEResumidoPDF(QIODevice& AStream, const TNFe* NFe)
{
  ImprimirVenda(NFe, true, fiPDF, &AStream);
}
void TKitNFeDANFCeFortes::ImprimirDANFECancelado(const TNFe* NFe) { ImprimirCancelamento(NFe, fiNenhum, nullptr); }
// Despite the name, this prints the cancellation receipt of the document, the same one as
// ImprimirDANFECancelado, as a PDF.
void TKitNFeDANFCeFortes::ImprimirEVENTOPDF(const TNFe* NFe) { ImprimirCancelamento(NFe, fiPDF, nullptr); }
void TKitNFeDANFCeFortes::ImprimirEVENTOPDF(QIODevice& AStream, const TNFe* NFe) { ImprimirCancelamento(NFe, fiPDF, &AStream); }

} // namespace kit
