/*
 * Fills named data tables from a fiscal document, event or voiding, lays a template out over them
 * and prints the result or writes it as PDF. Each PrepareReport method loads the template, picks
 * its source through the owner's component and indexes, runs the loaders and calls Prepara, which
 * leaves the pages in FPreparado; printing and export then read that one buffer, so it holds the
 * latest preparation. FNFe keeps a private copy of the current document, and the loaders, the band
 * callback and the PDF file name depend on it. Parametros and Identificacao have to be loaded
 * before the tables that read them back.
 */
#include "fiscal/nfce/danfe/KitNFeDANFEFRDM.h"

#include "fiscal/nfce/danfe/KitDFeReport.h"
#include "fiscal/nfce/danfe/KitDFeReportFortes.h"
#include "fiscal/nfce/danfe/KitNFeDANFEFR.h"
#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/report/bvImpressao.h"
#include "platform/rtl/BrFormat.h"
#include "platform/xml/KitExceptions.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitValidador.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cmath>

namespace kit {

using bv::report::Banda;
using bv::report::TabelaDados;
using nfe::TNFe;

namespace {

// The field lists of the data sets, in the order the templates are registered with the report.
const std::pair<const char*, const char*> kConjuntos[] = {
    {"Identificacao",
     "Id Versao Chave cUF cNF NatOp IndPag Mod_ Serie NNF DEmi DSaiEnt TpNF CMunFG TpImp TpEmis CDV "
     "TpAmb FinNFe ProcEmi VerProc HoraSaida MensagemFiscal URL xPed"},
    {"Emitente",
     "CNPJ XNome XFant XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone IE IM IEST CRT DESCR_CST "
     "DADOS_ENDERECO"},
    {"Destinatario", "CNPJCPF XNome XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone IE Consumidor"},
    {"DadosProdutos",
     "CProd cEAN XProd infAdProd NCM EXTIPI genero CFOP UCom QCom VUnCom VProd cEANTrib UTrib QTrib "
     "vUnTrib vFrete vOutro vSeg vDesc ORIGEM CST vBC pICMS vICMS vIPI vIPIDevol pIPI VTotTrib ChaveNFe "
     "vISSQN vBcISSQN vBcST pMVAST pICMSST vICMSST DescricaoProduto Unidade Quantidade ValorUnitario "
     "ValorLiquido ValorAcrescimos ValorDescontos xPed nItemPed VTribChave VTribFed VTribEst VTribMun"},
    {"CalculoImposto",
     "VBC VICMS VBCST VST VProd VFrete VSeg VDesc vICMSDeson VII VIPI VPIS VCOFINS VOutro VNF VTotTrib "
     "VTribPerc VTribFonte vTotPago vTroco ValorApagar VFCP VFCPST VFCPSTRet VIPIDevol VTribChave "
     "VTribFed VTribEst VTribMun"},
    {"Transportador", "ModFrete CNPJCPF XNome IE XEnder XMun UF"},
    {"Veiculo", "PLACA UF RNTC"},
    {"Volumes", "QVol Esp Marca NVol PesoL PesoB"},
    {"Eventos",
     "DescricaoTipoEvento Modelo Serie Numero MesAno Barras ChaveAcesso cOrgao tpAmb dhEvento TipoEvento "
     "DescEvento nSeqEvento versaoEvento cStat xMotivo nProt dhRegEvento xJust xCondUso xCorrecao"},
    {"ISSQN", "vSERV vBC vISS vDescIncond vISSRet"},
    {"Fatura", "iForma Pagamento nFat vOrig vDesc vLiq"},
    {"LocalRetirada", "CNPJ XLgr Nro XCpl XBairro CMun XMun UF XNome CEP CPais XPais Fone IE"},
    {"LocalEntrega", "CNPJ XLgr Nro XCpl XBairro CMun XMun UF XNome CEP CPais XPais Fone IE"},
    {"InformacoesAdicionais", "OBS LinhasOBS MensagemSEFAZ"},
    {"Pagamento", "tPag vPag vTroco CNPJ tBand cAut"},
    {"Parametros",
     "poscanhoto ResumoCanhoto Mensagem0 Imagem Sistema Usuario Site Email Desconto TotalLiquido "
     "ChaveAcesso_Descricao Contingencia_ID Contingencia_Descricao Contingencia_Valor LinhasPorPagina "
     "LogoExpandido DESCR_CST ConsultaAutenticidade sDisplayFormat iFormato Casas_qCom Casas_vUnCom "
     "Mask_qCom Mask_vUnCom LogoCarregado QrCodeCarregado QrCodeLateral ImprimeEm1Linha ImprimeEmDuasLinhas "
     "DescricaoViaEstabelec QtdeItens ExpandirDadosAdicionaisAuto ImprimeDescAcrescItem nProt dhRecbto "
     "poscanhotolayout ExibeICMSDesoneradoComoDesconto"},
    {"Duplicatas", "NDup DVenc VDup ChaveNFe"},
    {"Inutilizacao",
     "ID CNPJ nProt Modelo Serie Ano nNFIni nNFFin xJust versao TpAmb verAplic cStat xMotivo cUF "
     "dhRecbto"},
};

const char kSistemaPadrao[] = "Documento gerado pelo TaliscopePDV";
const char kConsultaAutenticidade[] = "Consulta de autenticidade no portal nacional da "
                                      "NF-e\rwww.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora";

// One row being filled: its fields by name, empty until written.
class Registro {
public:
  // The row has one slot per column of the table, in column order, so Valores can go straight to
  // Adiciona. The table is held by reference and has to outlive the row.
  explicit Registro(const TabelaDados& t) : t_(t), v_(t.Campos().size()) {}
  QVariant& operator[](const char* campo)
  {
    // A name that is not a column throws, so a typing slip in a loader shows up at once instead of
    // as a blank on paper.
    const qsizetype i = t_.IndiceCampo(QLatin1String(campo));
    if (i < 0)
      throw EKitDANFE(QStringLiteral("Campo %1 fora do conjunto de dados").arg(QLatin1String(campo)));
    return v_[i];
  }
  QVariantList Valores() const { return v_; }

private:
  const TabelaDados& t_;
  QVariantList v_;
};

// A zero date means not set and gives an empty text, not the zero day of the calendar.
QString Data(TDateTime dt)
{
  return double(dt) == 0 ? QString() : bv::FormatDateTime(QStringLiteral("dd/mm/yyyy"), dt);
}
// An unset moment still goes out as a QDateTime, a null one, so the column keeps its type for the
// template.
QVariant Momento(TDateTime dt)
{
  return double(dt) == 0 ? QVariant(QDateTime()) : QVariant(bv::ToQDateTime(dt));
}

// Masks by length: 12345678901 becomes 123.456.789-01 and 12345678000195 becomes
// 12.345.678/0001-95. Any other length, empty included, is returned exactly as received.
QString CpfCnpj(const QString& valor)
{
  const QString d = OnlyAlphaNum(valor);
  if (d.size() == 11) return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9);
  if (d.size() == 14)
    return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12);
  return valor;
}

// Unlike CpfCnpj, applies the 14-character mask whatever comes in: shorter values are padded on
// the left and longer ones keep their last 14 characters. An empty value therefore still prints
// the dots, slash and dash.
QString Cnpj(const QString& valor)
{
  const QString d = PadLeft(OnlyAlphaNum(valor), 14).right(14);
  return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12);
}

QString Cep(int cep)
{
  // The code is stored as a number, so leading zeros have to be put back: 1310100 becomes 01310100
  // and then 01310-100. Zero gives 00000-000.
  const QString c = QStringLiteral("%1").arg(cep, 8, 10, QLatin1Char('0'));
  return c.left(5) + '-' + c.mid(5);
}

// Ten or more digits are read as a two-digit area code plus number: 11987654321 gives
// (11)98765-4321. Eight or nine digits get just the dash, as in 3265-4321, and shorter ones are
// returned bare.
QString Fone(const QString& fone)
{
  const QString d = OnlyNumber(fone);
  // All zeros count as no phone. A run of digits too long for 64 bits also converts to 0 and comes
  // out empty.
  if (d.isEmpty() || d.toLongLong() == 0) return {};
  if (d.size() < 8) return d;
  const QString numero = d.size() >= 10 ? d.mid(2) : d;
  const QString pic = numero.left(numero.size() - 4) + '-' + numero.right(4);
  return d.size() >= 10 ? '(' + d.left(2) + ')' + pic : pic;
}

QString SN(bool v)
{
  return v ? QStringLiteral("S") : QStringLiteral("N");
}

// Decides the cancelled line of the watermark. The protocol heading in CarregaParametros tests its
// own list of codes, which does not include 135, so a new code may be needed in both places.
bool Cancelamento(int cStat)
{
  return cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155;
}
// Used for both the watermark and the protocol heading, which keeps the two in step for denied
// documents.
bool Denegacao(int cStat)
{
  return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303;
}

QString TextoAmbiente(TKitTipoAmbiente a)
{
  return a == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
}

} // namespace

// Finds a template by relative name: a file beside the executable wins over the one built in as a
// resource, so an installation can replace a layout. Report\x.fr3 becomes Report/x.fr3 and, with
// no such file, :/Report/x.fr3. The resource path is returned without checking that it exists.
QString CaminhoModeloDANFE(const QString& nome)
{
  QString relativo = nome;
  relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // applicationDirPath needs a live application object; without one, just the resource path can be
  // given.
  if (QCoreApplication::instance()) {
    const QString aoLado = QDir(QCoreApplication::applicationDirPath()).filePath(relativo);
    if (QFileInfo(aoLado).isFile()) return aoLado;
  }
  return QStringLiteral(":/") + relativo;
}

TKitNFeFRClass::TKitNFeFRClass(TKitDFeDANFeReport* AOwner)
    : FOwner(AOwner), FFontes(std::make_shared<bv::report::FontesModelo>())
{
  // The methods below use FOwner without testing it, so a null owner is refused here.
  if (!AOwner) throw EKitNFeException(QStringLiteral("AOwner deve ser do tipo TKitDFeDANFeReport"));
  // The names are split at every single space. A literal continued on the next line must end in
  // one, or two names would fuse, and a double space would create a column without a name. Column
  // order matters too, because some loaders add their rows by position.
  for (const auto& [nome, campos] : kConjuntos)
    FFontes->Conjuntos.emplace_back(
        QLatin1String(nome),
        std::make_shared<TabelaDados>(QString::fromLatin1(campos).split(QLatin1Char(' '))));
}

TKitNFeFRClass::~TKitNFeFRClass() = default;

void TKitNFeFRClass::SetDataSetsToFrxReport()
{
  // The sets are registered once, in their order, when the object is made; a template sees only these.
}

// Reduces a town name to capitals without accents: São João d'Oeste becomes SAO JOAO D'OESTE.
// Other characters above 127 turn into a space, while ASCII signs not listed at the end are
// dropped, so Mogi-Guaçu (SP) becomes MOGI-GUACU SP. It expects precomposed letters; a separate
// combining accent would leave a space after its letter.
QString TKitNFeFRClass::MunicipioSemAcentos(const QString& xMun)
{
  QString r;
  for (QChar c : xMun) {
    const char16_t u = c.unicode();
    auto entre = [u](char16_t a, char16_t b) { return u >= a && u <= b; };
    if (entre(0xC0, 0xC5) || entre(0xE0, 0xE5))
      r += 'A';
    else if (u == 0xC7 || u == 0xE7)
      r += 'C';
    else if (entre(0xC8, 0xCB) || entre(0xE8, 0xEB))
      r += 'E';
    else if (entre(0xCC, 0xCF) || entre(0xEC, 0xEF))
      r += 'I';
    else if (u == 0xD1 || u == 0xF1)
      r += 'N';
    else if (entre(0xD2, 0xD6) || entre(0xF2, 0xF6))
      r += 'O';
    else if (entre(0xD9, 0xDC) || entre(0xF9, 0xFC))
      r += 'U';
    else if (u == 'Y' || u == 0xDD || u == 0xFD || u == 0xFF)
      r += 'Y';
    else if (u > 127)
      r += ' ';
    else if (u == ' ' || u == '\'' || u == '-' || entre('0', '9') || entre('A', 'Z') || entre('a', 'z'))
      r += c.toUpper();
  }
  return r;
}

// Keeps a copy, so the loaders and band callbacks do not depend on how long the caller's document
// lives. Being handed the copy already held is a no-op.
void TKitNFeFRClass::Segura(const TNFe& ANFe)
{
  if (FNFe.get() == &ANFe) return;
  // The copy is finished before FNFe changes, so an exception while copying leaves the previous
  // document in place.
  auto copia = std::make_unique<TNFe>();
  *copia = ANFe;
  FNFe = std::move(copia);
}

// ---- document data sets -----------------------------------------------------------------------------------

void TKitNFeFRClass::CarregaDadosNFe()
{
  // Parametros comes first because CarregaDadosProdutos checks that it has a row, and
  // Identificacao goes before Destinatario, which reads the document model back from it. Each
  // loader empties its own table first, so nothing from the previous document stays behind.
  CarregaParametros();
  CarregaIdentificacao();
  CarregaEmitente();
  CarregaDestinatario();
  CarregaDadosProdutos();
  CarregaCalculoImposto();
  CarregaTransportador();
  CarregaVeiculo();
  CarregaVolumes();
  CarregaDuplicatas();
  CarregaISSQN();
  CarregaLocalRetirada();
  CarregaLocalEntrega();
  CarregaFatura();
  CarregaPagamento();
  CarregaInformacoesAdicionais();
}

void TKitNFeFRClass::CarregaIdentificacao()
{
  auto t = DataSet(QStringLiteral("Identificacao"));
  t->Limpa();
  const TNFe& n = *FNFe;
  const auto& ide = n.Ide;
  Registro r(*t);
  r["Id"] = ExtrairChaveAcesso(n.infNFe.ID);
  r["Versao"] = n.infNFe.Versao;
  r["Chave"] = FormatarChaveAcesso(n.infNFe.ID);
  r["cUF"] = QString::number(ide.cUF);
  r["cNF"] = QString::number(ide.cNF);
  r["NatOp"] = ide.natOp;
  r["IndPag"] = IndicadorPagamentoToStr(ide.indPag);
  r["Mod_"] = QString::number(ide.modelo);
  r["Serie"] = QString::number(ide.serie);
  auto* a4 = dynamic_cast<TKitNFeDANFEClass*>(FOwner);
  // Just the A4 family has the option to format the number; other owners print the plain digits.
  r["NNF"] = a4 && a4->FormatarNumeroDocumento ? FormatarNumeroDFe(QString::number(ide.nNF))
                                               : QString::number(ide.nNF);
  // Model 65 shows the time of issue as well as the day.
  r["DEmi"] = ide.modelo == 65 ? DataHora(ide.dEmi) : Data(ide.dEmi);
  r["DSaiEnt"] = Data(ide.dSaiEnt);
  r["TpNF"] = TipoNFeToStr(ide.tpNF);
  r["CMunFG"] = QString::number(ide.cMunFG);
  r["TpImp"] = TipoImpressaoToStr(ide.tpImp);
  r["TpEmis"] = TipoEmissaoToStr(ide.tpEmis);
  r["CDV"] = QString::number(ide.cDV);
  r["TpAmb"] = TipoAmbienteToStr(ide.tpAmb);
  r["FinNFe"] = FinalidadeNFeToStr(ide.finNFe);
  r["ProcEmi"] = ProcessoEmissaoToStr(ide.procEmi);
  r["VerProc"] = ide.verProc;
  // Version 2.0 carries the departure time in a field of its own; in other versions it is the
  // fraction of the departure date, so .75 is 18:00.
  const double hora =
      n.infNFe.Versao != 2.0 ? double(ide.dSaiEnt) - std::floor(double(ide.dSaiEnt)) : double(ide.hSaiEnt);
  // A zero time counts as not given and prints blank, which is also what exact midnight gives.
  r["HoraSaida"] =
      (n.infNFe.Versao != 2.0 ? hora == 0 : double(ide.hSaiEnt) == 0) ? QString() : bv::TimeToStr(hora);
  if (ide.modelo == 65) {
    QString m;
    // The contingency notice goes away once the document has a protocol, while the
    // test-environment notice stays with the environment.
    if (ide.tpEmis != teNormal && n.procNFe.nProt.isEmpty())
      m = QStringLiteral("EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização");
    if (ide.tpAmb == taHomologacao)
      m += CRLF + CRLF + QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    // Trim removes the two leading line breaks left when the test-environment text is the only
    // one.
    r["MensagemFiscal"] = Trim(m);
    // The address stored in the document wins; the component is asked just when it is empty, and
    // without a component the field stays empty.
    QString url = n.infNFeSupl.urlChave;
    if (url.isEmpty() && FOwner->KitNFe())
      url = FOwner->KitNFe()->URLConsultaNFCeDANFE(ide.cUF, ide.tpAmb, n.infNFe.Versao);
    r["URL"] = url;
  } else {
    r["MensagemFiscal"] = QString();
    r["URL"] = QString();
    // The purchase order is filled in this branch alone, so model 65 leaves xPed unset.
    r["xPed"] = n.compra.xPed;
  }
  t->Adiciona(r.Valores());
}

void TKitNFeFRClass::CarregaEmitente()
{
  auto t = DataSet(QStringLiteral("Emitente"));
  t->Limpa();
  const TNFe& n = *FNFe;
  const auto& e = n.Emit.EnderEmit;
  Registro r(*t);
  // The formatted values are kept because they are used twice, in their own columns and in the
  // combined address below.
  const QString cnpj = CpfCnpj(n.Emit.CNPJCPF), lgr = e.xLgr, nro = e.nro, cpl = e.xCpl, bairro = e.xBairro;
  const QString mun = MunicipioSemAcentos(e.xMun), cep = Cep(e.CEP), fone = Fone(e.fone);
  r["CNPJ"] = cnpj;
  r["XNome"] = FOwner->ManterNomeImpresso(n.Emit.xNome, n.Emit.xFant);
  r["XFant"] = n.Emit.xFant;
  r["XLgr"] = lgr;
  r["Nro"] = nro;
  r["XCpl"] = cpl;
  r["XBairro"] = bairro;
  r["CMun"] = QString::number(e.cMun);
  r["XMun"] = mun;
  r["UF"] = e.UF;
  r["CEP"] = cep;
  r["CPais"] = QString::number(e.cPais);
  r["XPais"] = e.xPais;
  r["Fone"] = fone;
  r["IE"] = n.Emit.IE;
  r["IM"] = n.Emit.IM;
  r["IEST"] = n.Emit.IEST;
  r["CRT"] = CRTToStr(n.Emit.CRT);
  // Issuers under crtSimplesNacional or crtMEI may print either kind of code, so the column
  // heading names both.
  r["DESCR_CST"] = n.Emit.CRT == crtSimplesNacional || n.Emit.CRT == crtMEI ? QStringLiteral("CSOSN / CST")
                                                                            : QStringLiteral("CST");
  // Builds the whole address block as one text, for example "Rua A, 10, Sala 2 - Centro - SAO
  // PAULO - SP - CEP: 01310-100" with the phone on the next line. The complement brings its own
  // comma and is left out when blank; the other parts keep their separators even when empty.
  QString end = lgr.trimmed() + QStringLiteral(", ") + nro.trimmed();
  if (!cpl.trimmed().isEmpty()) end += QStringLiteral(", ") + cpl.trimmed();
  end += QStringLiteral(" - ") + bairro.trimmed() + QStringLiteral(" - ") + mun.trimmed() +
         QStringLiteral(" - ") + e.UF.trimmed() + QStringLiteral(" - CEP: ") + cep +
         QStringLiteral("\r Fone: ") + fone;
  // Site and e-mail each take a further line if set, so the block has between two and four lines.
  if (!FOwner->Site.trimmed().isEmpty()) end += QStringLiteral("\r") + FOwner->Site.trimmed();
  if (!FOwner->Email.trimmed().isEmpty()) end += QStringLiteral("\r") + FOwner->Email.trimmed();
  r["DADOS_ENDERECO"] = end;
  t->Adiciona(r.Valores());
}

void TKitNFeFRClass::CarregaDestinatario()
{
  auto t = DataSet(QStringLiteral("Destinatario"));
  t->Limpa();
  const TNFe& n = *FNFe;
  const auto& d = n.Dest;
  const auto& e = d.EnderDest;
  Registro r(*t);
  // A foreign identification takes the place of the CPF or CNPJ and is printed without a mask.
  const QString doc = !d.idEstrangeiro.isEmpty() ? d.idEstrangeiro : CpfCnpj(d.CNPJCPF);
  const QString mun = MunicipioSemAcentos(e.xMun);
  r["CNPJCPF"] = doc;
  r["XNome"] = d.xNome;
  r["XLgr"] = e.xLgr;
  r["Nro"] = e.nro;
  r["XCpl"] = e.xCpl;
  r["XBairro"] = e.xBairro;
  r["CMun"] = QString::number(e.cMun);
  r["XMun"] = mun;
  r["UF"] = e.UF;
  r["CEP"] = Cep(e.CEP);
  r["CPais"] = QString::number(e.cPais);
  r["XPais"] = e.xPais;
  r["Fone"] = Fone(e.fone);
  r["IE"] = d.IE;
  QString consumidor;
  // The model is read from row 0 of Identificacao and not from the document, so that table must
  // already hold the current document. For other models Consumidor stays empty.
  if (DataSet(QStringLiteral("Identificacao"))->Valor(0, QStringLiteral("Mod_")).toString() ==
      QLatin1String("65")) {
    // The foreign id is tested first, since doc already holds it. Between CPF and CNPJ the length
    // of the raw field decides, which counts on it holding bare digits: 11 is a CPF, anything else
    // is labelled CNPJ.
    if (!d.idEstrangeiro.isEmpty())
      consumidor = QStringLiteral("ESTRANGEIRO: ") + doc.trimmed() + ' ' + d.xNome.trimmed();
    else if (doc.trimmed().isEmpty())
      consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    else
      consumidor = (d.CNPJCPF.size() == 11 ? QStringLiteral("CONSUMIDOR CPF: ")
                                           : QStringLiteral("CONSUMIDOR CNPJ: ")) +
                   doc.trimmed() + ' ' + d.xNome.trimmed();
    // The street, complement and district lines are added independently, so a missing part leaves
    // no blank line. The number depends on the street, and the district and state on the town.
    if (!e.xLgr.trimmed().isEmpty())
      consumidor += QStringLiteral("\r") + e.xLgr.trimmed() + QStringLiteral(", ") + e.nro.trimmed();
    if (!e.xCpl.trimmed().isEmpty()) consumidor += QStringLiteral("\r") + e.xCpl.trimmed();
    if (!mun.trimmed().isEmpty())
      consumidor += QStringLiteral("\r") + e.xBairro.trimmed() + QStringLiteral(" - ") + mun.trimmed() + '/' +
                    e.UF.trimmed();
  }
  r["Consumidor"] = consumidor;
  t->Adiciona(r.Valores());
}

void TKitNFeFRClass::CarregaDadosProdutos()
{
  auto par = DataSet(QStringLiteral("Parametros"));
  // Loads the parameters if this is called before CarregaParametros has run; in the usual path the
  // row is there already.
  if (par->Linhas() == 0) CarregaParametros();
  auto t = DataSet(QStringLiteral("DadosProdutos"));
  t->Limpa();
  auto* nfce = dynamic_cast<TKitNFeDANFCEClass*>(FOwner);
  // The table has been cleared before this return, so an NFC-e without items prints no rows rather
  // than those of the previous document.
  if (nfce && !nfce->ImprimeItens) return;
  auto* a4 = dynamic_cast<TKitNFeDANFEClass*>(FOwner);
  const TNFe& n = *FNFe;
  // The line-break mark used inside texts is the owner's setting; it becomes a carriage return for
  // the template.
  const QString LB = FOwner->CaractereQuebraDeLinha();
  for (int i = 0; i < n.Det.Count(); ++i) {
    const auto& det = *n.Det.Items(i);
    const auto& p = det.Prod;
    const auto& icms = det.Imposto.ICMS;
    Registro r(*t);
    r["CProd"] = FOwner->ManterCodigo(p.cEAN, p.cProd);
    r["cEAN"] = p.cEAN;
    r["XProd"] = QString(p.xProd).replace(LB, QStringLiteral("\r"));
    r["infAdProd"] = FOwner->ManterinfAdProd(n, i);
    r["NCM"] = p.NCM;
    r["EXTIPI"] = p.EXTIPI;
    r["genero"] = QString();
    r["CFOP"] = p.CFOP;
    r["UCom"] = p.uCom;
    r["QCom"] = D(p.qCom);
    r["VUnCom"] = p.vUnCom;
    // The owner gets both the gross value and the discount, so it decides which product value the
    // column shows.
    r["VProd"] = FOwner->ManterVprod(D(p.vProd), D(p.vDesc));
    r["cEANTrib"] = p.cEANTrib;
    r["UTrib"] = p.uTrib;
    r["QTrib"] = D(p.qTrib);
    r["vUnTrib"] = p.vUnTrib;
    r["vFrete"] = Dinheiro(D(p.vFrete));
    r["vOutro"] = Dinheiro(D(p.vOutro));
    r["vSeg"] = Dinheiro(D(p.vSeg));
    r["ORIGEM"] = OrigemMercadoriaToStr(icms.orig);
    r["CST"] = FOwner->ManterCst(n.Emit.CRT, icms.CSOSN, icms.CST);
    r["vBC"] = Dinheiro(D(icms.vBC));
    r["pICMS"] = Dinheiro(D(icms.pICMS));
    r["vICMS"] = Dinheiro(D(icms.vICMS));
    r["vIPI"] = Dinheiro(D(det.Imposto.IPI.vIPI));
    r["vIPIDevol"] = Dinheiro(D(det.vIPIDevol));
    r["pIPI"] = Dinheiro(D(det.Imposto.IPI.pIPI));
    r["VTotTrib"] = FOwner->ManterdvTotTrib(D(det.Imposto.vTotTrib));
    r["ChaveNFe"] = n.infNFe.ID;
    r["vISSQN"] = Dinheiro(D(det.Imposto.ISSQN.vISSQN));
    r["vBcISSQN"] = Dinheiro(D(det.Imposto.ISSQN.vBC));
    r["vBcST"] = Dinheiro(D(icms.vBCST));
    r["pMVAST"] = Dinheiro(D(icms.pMVAST));
    r["pICMSST"] = Dinheiro(D(icms.pICMSST));
    r["vICMSST"] = Dinheiro(D(icms.vICMSST));
    r["DescricaoProduto"] = FOwner->ManterXProd(n, i);
    const double qCom = D(p.qCom), vUnCom = p.vUnCom, qTrib = D(p.qTrib), vUnTrib = p.vUnTrib;
    // Starts from the commercial unit, quantity and price; for owners outside the A4 family these
    // stand.
    QString unidade = p.uCom, quantidade = FOwner->FormatarQuantidade(qCom),
            unitario = FOwner->FormatarValorUnitario(vUnCom);
    if (a4) {
      // iuTributavel replaces all three values with the taxable ones, so unit, quantity and price
      // stay consistent with each other.
      if (a4->ImprimeValor == iuTributavel) {
        unidade = p.uTrib;
        quantidade = FOwner->FormatarQuantidade(qTrib);
        unitario = FOwner->FormatarValorUnitario(vUnTrib);
      } else if (a4->ImprimeValor == iuComercialETributavel && p.uCom != p.uTrib) {
        // Both measures are shown just when the units differ. With UN and UN the commercial values
        // alone are printed, because repeating them would say nothing.
        unidade = a4->ManterUnidades(p.uCom, p.uTrib);
        quantidade = a4->ManterQuantidades(qCom, qTrib);
        unitario = a4->ManterValoresUnitarios(vUnCom, vUnTrib);
      }
      // The A4 owner also gets unit price and quantity, which it needs to turn the discount into
      // another form; other owners print the amount as stored.
      r["vDesc"] = Dinheiro(a4->ManterVDesc(D(p.vDesc), vUnCom, qCom));
    } else {
      r["vDesc"] = Dinheiro(D(p.vDesc));
    }
    r["Unidade"] = unidade;
    r["Quantidade"] = quantidade;
    r["ValorUnitario"] = unitario;
    r["ValorLiquido"] = Dinheiro(FOwner->CalcularValorLiquidoItem(n, i));
    // Surcharges are other costs plus freight plus insurance: 1.00 + 2.50 + 0.50 prints 4.00.
    // ValorLiquido and ValorDescontos are left to the owner's own calculations.
    r["ValorAcrescimos"] = Dinheiro(D(p.vOutro) + D(p.vFrete) + D(p.vSeg));
    r["ValorDescontos"] = Dinheiro(FOwner->CalcularValorDescontoItem(n, i));
    r["xPed"] = p.xPed;
    r["nItemPed"] = p.nItemPed;
    t->Adiciona(r.Valores());
  }
}

// Puts each notice on a line of its own: SEM VALOR FISCAL followed by NFE CANCELADA gives two
// lines. The first notice gets no leading break.
void TKitNFeFRClass::AdicionarMensagem0(QString& Mensagem0, const QString& Mensagem) const
{
  if (!Mensagem0.isEmpty()) Mensagem0 += CRLF;
  Mensagem0 = Trim(Mensagem0 + Mensagem);
}

// Fills the single row of settings and status texts. The first half comes from the owner alone;
// the second needs a held document with an ID and is skipped otherwise, so voiding reports can use
// this table without a document.
void TKitNFeFRClass::CarregaParametros()
{
  auto t = DataSet(QStringLiteral("Parametros"));
  t->Limpa();
  auto* a4 = dynamic_cast<TKitNFeDANFEClass*>(FOwner);
  auto* nfce = dynamic_cast<TKitNFeDANFCEClass*>(FOwner);
  Registro r(*t);
  // The stub settings exist just in the A4 family and the QR code and copy settings just in the
  // NFC-e family. The cast for the other family gives null, and those fields become empty texts.
  r["poscanhoto"] = a4 ? QString::number(int(a4->PosCanhoto)) : QString();
  r["poscanhotolayout"] = a4 ? QString::number(int(a4->PosCanhotoLayout)) : QString();
  r["Imagem"] = FOwner->Logo;
  r["Sistema"] = FOwner->Sistema.isEmpty() ? QString::fromUtf8(kSistemaPadrao) : FOwner->Sistema;
  r["Usuario"] = FOwner->Usuario.isEmpty() ? QString() : QStringLiteral(" - ") + FOwner->Usuario;
  r["Site"] = FOwner->Site;
  r["Email"] = FOwner->Email;
  r["Desconto"] = a4 && a4->ImprimeDescPorPercentual ? QStringLiteral("%") : QStringLiteral("VALOR");
  r["TotalLiquido"] = FOwner->ImprimeTotalLiquido ? QStringLiteral("LÍQUIDO") : QStringLiteral("TOTAL");
  r["LinhasPorPagina"] = 0;
  r["LogoExpandido"] = FOwner->ExpandeLogoMarca ? QStringLiteral("1") : QStringLiteral("0");
  r["ConsultaAutenticidade"] = QString::fromUtf8(kConsultaAutenticidade);
  r["sDisplayFormat"] = QStringLiteral(",0.%.*d");
  r["iFormato"] = int(FOwner->CasasDecimais.Formato);
  r["Casas_qCom"] = FOwner->CasasDecimais.qCom();
  r["Casas_vUnCom"] = FOwner->CasasDecimais.vUnCom();
  r["Mask_qCom"] = FOwner->CasasDecimais.MaskqCom;
  r["Mask_vUnCom"] = FOwner->CasasDecimais.MaskvUnCom;
  // The image is loaded into the row here; band visibility is decided later from the Imagem text,
  // not from this field.
  if (!FOwner->Logo.isEmpty()) r["LogoCarregado"] = TDFeReportFortes::CarregarLogo(FOwner->Logo);
  r["QrCodeLateral"] = nfce ? SN(nfce->ImprimeQRCodeLateral) : QString();
  r["ImprimeEm1Linha"] = nfce ? SN(nfce->ImprimeEmUmaLinha()) : QString();
  r["ImprimeEmDuasLinhas"] = nfce ? SN(nfce->ImprimeEmDuasLinhas()) : QString();
  r["DescricaoViaEstabelec"] =
      nfce ? (nfce->ViaConsumidor ? QStringLiteral("Via Consumidor") : QStringLiteral("Via Estabelecimento"))
           : QString();
  r["ExpandirDadosAdicionaisAuto"] = SN(a4 && a4->ExpandirDadosAdicionaisAuto);
  // One column serves two option types: a yes or no for the NFC-e, written as 1 or 0, and the
  // numeric value of the setting for the A4 layout.
  r["ImprimeDescAcrescItem"] = nfce ? (nfce->ImprimeDescAcrescItem ? 1 : 0)
                               : a4 ? int(a4->ImprimeDescAcrescItem)
                                    : 0;
  r["ExibeICMSDesoneradoComoDesconto"] = FOwner->ExibeICMSDesoneradoComoDesconto;

  QString mensagem0;
  if (FNFe && !FNFe->infNFe.ID.isEmpty()) {
    const TNFe& n = *FNFe;
    const auto& proc = n.procNFe;
    r["QtdeItens"] = n.Det.Count();
    // The owner's own stub text replaces the built one entirely; the built one joins issue date,
    // recipient and total.
    if (a4 && a4->ExibeResumoCanhoto)
      r["ResumoCanhoto"] = a4->TextoResumoCanhoto.isEmpty()
                               ? QStringLiteral("Emissão: ") + Data(n.Ide.dEmi) +
                                     QStringLiteral("  Dest/Reme: ") + n.Dest.xNome +
                                     QStringLiteral("  Valor Total: ") + Dinheiro(D(n.Total.ICMSTot.vNF))
                               : a4->TextoResumoCanhoto;
    // The order of these calls is the order of the lines in the watermark. A test document without
    // a protocol reads SEM VALOR FISCAL first and the missing authorisation below it.
    if (n.Ide.tpAmb == taHomologacao) AdicionarMensagem0(mensagem0, QStringLiteral("SEM VALOR FISCAL"));
    if (Cancelamento(proc.cStat) || FOwner->Cancelada)
      AdicionarMensagem0(mensagem0, QStringLiteral("NFE CANCELADA"));
    if (Denegacao(proc.cStat)) AdicionarMensagem0(mensagem0, QStringLiteral("NFe DENEGADA pelo Fisco"));
    // A protocol typed into the owner counts as much as the one in the document; the notice needs
    // both to be empty.
    if (FOwner->Protocolo.isEmpty() && proc.nProt.isEmpty())
      AdicionarMensagem0(mensagem0, QStringLiteral("Sem Autorização de Uso da SEFAZ"));
    if (n.Ide.tpImp == tiSimplificado) AdicionarMensagem0(mensagem0, QStringLiteral("EMISSÃO NORMAL"));

    const QString dataProt = DataHora(proc.dhRecbto);
    // The emission type decides what the contingency fields next to the access key say. A type not
    // listed here leaves them unset.
    switch (n.Ide.tpEmis) {
    case teContingencia:
    case teFSDA: {
      // These two types print a second, separate key that the component works out. Without a
      // component it is empty. The authenticity text set earlier is cleared because these fields
      // take its place.
      const QString chave = FOwner->KitNFe() ? FOwner->KitNFe()->ChaveContingenciaDANFE(n) : QString();
      r["Contingencia_ID"] = chave;
      r["ChaveAcesso_Descricao"] = QStringLiteral("CHAVE DE ACESSO");
      r["Contingencia_Descricao"] = QStringLiteral("DADOS DA NF-E");
      r["Contingencia_Valor"] = FormatarChaveAcesso(chave);
      r["ConsultaAutenticidade"] = QString();
      break;
    }
    case teDPEC:
      // Once authorised, the document shows its ordinary protocol; until then it shows the
      // registration number given in the owner's Protocolo, if any.
      if (!proc.nProt.isEmpty()) {
        r["Contingencia_Descricao"] = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
        r["Contingencia_Valor"] = proc.nProt + ' ' + dataProt;
      } else {
        r["Contingencia_Descricao"] = QStringLiteral("NÚMERO DE REGISTRO DPEC");
        if (!FOwner->Protocolo.isEmpty()) r["Contingencia_Valor"] = FOwner->Protocolo;
      }
      break;
    case teOffLine:
      r["Contingencia_Valor"] = proc.nProt + ' ' + dataProt;
      r["nProt"] = proc.nProt;
      r["dhRecbto"] = Momento(proc.dhRecbto);
      break;
    case teNormal:
    case teSCAN:
    case teSVCAN:
    case teSVCRS:
    case teSVCSP:
      r["ChaveAcesso_Descricao"] = QStringLiteral("CHAVE DE ACESSO");
      r["Contingencia_ID"] = QString();
      // The owner's Cancelada flag is enough by itself, so a cancellation known to the program
      // shows even if the document's status does not say so. Cancellation is tested before denial.
      if (FOwner->Cancelada || proc.cStat == 101 || proc.cStat == 151 || proc.cStat == 155)
        r["Contingencia_Descricao"] = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO");
      else if (Denegacao(proc.cStat))
        r["Contingencia_Descricao"] = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
      else
        r["Contingencia_Descricao"] = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
      // Three sources in turn: no protocol at all gives a notice, the document's own protocol is
      // used when the owner has none, and a protocol set in the owner overrides the document's.
      if (FOwner->Protocolo.isEmpty() && proc.nProt.isEmpty()) {
        r["Contingencia_Valor"] = QStringLiteral("NFe sem Autorização de Uso da SEFAZ");
      } else if (FOwner->Protocolo.isEmpty()) {
        r["Contingencia_Valor"] = proc.nProt + ' ' + dataProt;
        r["nProt"] = proc.nProt;
        r["dhRecbto"] = Momento(proc.dhRecbto);
      } else {
        const QString prot = FOwner->Protocolo;
        r["Contingencia_Valor"] = prot;
        // The owner's protocol is one text, number and moment joined by a hyphen, and is split at
        // the first one. The moment must match dd/MM/yyyy HH:mm:ss or the date column gets a null
        // value. Without a hyphen the whole text is the number.
        const qsizetype hifen = prot.indexOf(QLatin1Char('-'));
        if (hifen >= 0) {
          r["nProt"] = prot.left(hifen).trimmed();
          const QDateTime dh =
              QDateTime::fromString(prot.mid(hifen + 1).trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
          r["dhRecbto"] = dh.isValid() ? QVariant(dh) : QVariant(QDateTime());
        } else {
          r["nProt"] = prot.trimmed();
          r["dhRecbto"] = QVariant(QDateTime());
        }
      }
      break;
    }
  }
  // The break separates the status notices from the user's own watermark text, which the A4
  // template class alone has.
  if (!mensagem0.isEmpty()) mensagem0 += QStringLiteral("\n\r");
  if (auto* fr = dynamic_cast<TKitNFeDANFEFR*>(FOwner)) mensagem0 += fr->MarcaDaguaMSG;
  r["Mensagem0"] = mensagem0;
  t->Adiciona(r.Valores());
}

// Change comes from the document, or from the NFC-e component when the document has zero. The
// totals and the payment list both call this, so they show the same amount.
double TKitNFeFRClass::VTroco() const
{
  double troco = D(FNFe->pag.vTroco);
  if (troco == 0)
    if (auto* nfce = dynamic_cast<TKitNFeDANFCEClass*>(FOwner)) troco = nfce->vTroco;
  return troco;
}

void TKitNFeFRClass::CarregaCalculoImposto()
{
  auto t = DataSet(QStringLiteral("CalculoImposto"));
  t->Limpa();
  const TNFe& n = *FNFe;
  const auto& tot = n.Total.ICMSTot;
  Registro r(*t);
  r["VBC"] = D(tot.vBC);
  r["VICMS"] = D(tot.vICMS);
  r["VBCST"] = D(tot.vBCST);
  r["VST"] = D(tot.vST);
  r["VProd"] = D(tot.vProd);
  r["VFrete"] = D(tot.vFrete);
  r["VSeg"] = D(tot.vSeg);
  r["VDesc"] = D(tot.vDesc);
  r["vICMSDeson"] = D(tot.vICMSDeson);
  r["VII"] = D(tot.vII);
  r["VIPI"] = D(tot.vIPI);
  r["VPIS"] = D(tot.vPIS);
  r["VCOFINS"] = D(tot.vCOFINS);
  r["VOutro"] = D(tot.vOutro);
  r["VNF"] = D(tot.vNF);
  // Under other tax settings, models other than 65 leave this field unset. The band callback would
  // read that as 0.
  if (FOwner->ImprimeTributos == trbNormal || n.Ide.modelo == 65) r["VTotTrib"] = D(tot.vTotTrib);
  if (auto* a4 = dynamic_cast<TKitNFeDANFEClass*>(FOwner))
    r["VTribPerc"] = a4->ManterVTribPerc(D(tot.vTotTrib), D(tot.vProd), D(tot.vNF));
  if (!FOwner->FonteTributos.isEmpty())
    r["VTribFonte"] = QStringLiteral("(Fonte: ") + FOwner->FonteTributos + ')';
  const double troco = VTroco();
  // The amount paid is derived, not summed from the payments: a total of 87.50 with 12.50 change
  // gives 100.00.
  r["vTotPago"] = troco + D(tot.vNF);
  r["vTroco"] = troco;
  r["ValorApagar"] = D(tot.vNF);
  r["VFCP"] = D(tot.vFCP);
  r["VFCPST"] = D(tot.vFCPST);
  r["VFCPSTRet"] = D(tot.vFCPSTRet);
  r["VIPIDevol"] = D(tot.vIPIDevol);
  if (!FOwner->ChaveTributos.isEmpty())
    r["VTribChave"] = QStringLiteral("(Chave: ") + FOwner->ChaveTributos + ')';
  r["VTribFed"] = FOwner->vTribFed;
  r["VTribEst"] = FOwner->vTribEst;
  r["VTribMun"] = FOwner->vTribMun;
  t->Adiciona(r.Valores());
}

void TKitNFeFRClass::CarregaTransportador()
{
  auto t = DataSet(QStringLiteral("Transportador"));
  t->Limpa();
  const TNFe& n = *FNFe;
  const auto& tr = n.Transp.Transporta;
  Registro r(*t);
  bool ok = false;
  // The wording of the freight mode depends on the layout version, so the version number is
  // converted to its enum first.
  const TpcnVersaoDF versao = DblToVersaoDF(ok, n.infNFe.Versao);
  r["ModFrete"] = ModalidadeFreteToDesStr(n.Transp.modFrete, versao);
  r["CNPJCPF"] = CpfCnpj(tr.CNPJCPF);
  r["XNome"] = tr.xNome;
  r["IE"] = tr.IE;
  r["XEnder"] = tr.xEnder;
  r["XMun"] = MunicipioSemAcentos(tr.xMun);
  r["UF"] = tr.UF;
  t->Adiciona(r.Valores());
}

void TKitNFeFRClass::CarregaVeiculo()
{
  auto t = DataSet(QStringLiteral("Veiculo"));
  t->Limpa();
  const auto& v = FNFe->Transp.veicTransp;
  // Added by position, so the values must follow the order PLACA UF RNTC in kConjuntos. The row is
  // added even if there is no vehicle, with empty texts.
  t->Adiciona({v.placa, v.UF, v.RNTC});
}

void TKitNFeFRClass::CarregaVolumes()
{
  auto t = DataSet(QStringLiteral("Volumes"));
  t->Limpa();
  // One row per volume, by position; a document without volumes leaves the table empty.
  for (int i = 0; i < FNFe->Transp.Vol.Count(); ++i) {
    const auto& v = *FNFe->Transp.Vol.Items(i);
    t->Adiciona({double(v.qVol), v.esp, v.marca, v.nVol, D(v.pesoL), D(v.pesoB)});
  }
}

void TKitNFeFRClass::CarregaDuplicatas()
{
  auto t = DataSet(QStringLiteral("Duplicatas"));
  t->Limpa();
  auto* a4 = dynamic_cast<TKitNFeDANFEClass*>(FOwner);
  // Returning after Limpa matters: with the option off, the instalments of an earlier document
  // must not show up in this one.
  if (!a4 || !a4->ExibeCampoDuplicata) return;
  for (int i = 0; i < FNFe->Cobr.Dup.Count(); ++i) {
    const auto& d = *FNFe->Cobr.Dup.Items(i);
    t->Adiciona({d.nDup, Data(d.dVenc), D(d.vDup), FNFe->infNFe.ID});
  }
}

void TKitNFeFRClass::CarregaISSQN()
{
  auto t = DataSet(QStringLiteral("ISSQN"));
  t->Limpa();
  const auto& i = FNFe->Total.ISSQNtot;
  // Exactly one row by position, zeros included, in the order vSERV vBC vISS vDescIncond vISSRet.
  t->Adiciona({D(i.vServ), D(i.vBC), D(i.vISS), D(i.vDescIncond), D(i.vISSRet)});
}

namespace {

// One loader serves the pickup and delivery places, as both types offer the same member names.
template <class L>
void CarregaLocal(TabelaDados& t, const L& l)
{
  t.Limpa();
  // The street decides whether the place exists at all; without one there is no row, even if other
  // fields are filled.
  if (l.xLgr.isEmpty()) return;
  Registro r(t);
  r["CNPJ"] = CpfCnpj(l.CNPJCPF);
  r["XLgr"] = l.xLgr;
  r["Nro"] = l.nro;
  r["XCpl"] = l.xCpl;
  r["XBairro"] = l.xBairro;
  r["CMun"] = QString::number(l.cMun);
  r["XMun"] = TKitNFeFRClass::MunicipioSemAcentos(l.xMun);
  r["UF"] = l.UF;
  r["XNome"] = l.xNome;
  r["CEP"] = Cep(l.CEP);
  r["XPais"] = l.xPais;
  r["Fone"] = Fone(l.fone);
  r["IE"] = l.IE;
  t.Adiciona(r.Valores());
}

} // namespace

void TKitNFeFRClass::CarregaLocalRetirada()
{
  CarregaLocal(*DataSet(QStringLiteral("LocalRetirada")), FNFe->Retirada);
}
void TKitNFeFRClass::CarregaLocalEntrega()
{
  CarregaLocal(*DataSet(QStringLiteral("LocalEntrega")), FNFe->Entrega);
}

void TKitNFeFRClass::CarregaFatura()
{
  auto t = DataSet(QStringLiteral("Fatura"));
  t->Limpa();
  auto* a4 = dynamic_cast<TKitNFeDANFEClass*>(FOwner);
  if (!a4 || !a4->ExibeCampoFatura) return;
  const TNFe& n = *FNFe;
  const auto& fat = n.Cobr.Fat;
  const bool v4 = n.infNFe.Versao >= 4.0;
  // Without an invoice number there is still something to say in versions before 4.0, where the
  // payment term is known: ipVista gives a row reading PAGAMENTO À VISTA with no amounts. From 4.0
  // on, or with ipOutras, no row is made.
  if (fat.nFat.isEmpty() && (v4 || n.Ide.indPag == ipOutras)) return;
  Registro r(*t);
  r["iForma"] = int(n.Ide.indPag);
  if (v4)
    r["Pagamento"] = QStringLiteral("DADOS DA FATURA");
  else if (n.Ide.indPag == ipVista)
    r["Pagamento"] = QStringLiteral("PAGAMENTO À VISTA");
  else if (n.Ide.indPag == ipPrazo)
    r["Pagamento"] = QStringLiteral("PAGAMENTO A PRAZO");
  else if (n.Ide.indPag == ipOutras)
    r["Pagamento"] = QStringLiteral("OUTROS");
  // The amounts belong to the numbered invoice, so without a number they stay unset rather than
  // printing as zeros.
  if (!fat.nFat.isEmpty()) {
    r["nFat"] = fat.nFat;
    r["vOrig"] = D(fat.vOrig);
    r["vDesc"] = D(fat.vDesc);
    r["vLiq"] = D(fat.vLiq);
  }
  t->Adiciona(r.Valores());
}

void TKitNFeFRClass::CarregaPagamento()
{
  auto t = DataSet(QStringLiteral("Pagamento"));
  t->Limpa();
  auto* fr = dynamic_cast<TKitNFeDANFEFR*>(FOwner);
  // The A4 template class fills this table just when payments are set to appear as a box of their
  // own. The DANFCe class fails the cast and goes on.
  if (fr && fr->ExibeCampoDePagamento != eipQuadro) return;
  auto* nfce = dynamic_cast<TKitNFeDANFCEClass*>(FOwner);
  for (int i = 0; i < FNFe->pag.Count(); ++i) {
    const auto& p = *FNFe->pag.Items(i);
    Registro r(*t);
    r["tPag"] = nfce ? nfce->ManterDescricaoPagamentos(p) : FormaPagamentoToDescricao(p.tPag, p.xPag);
    r["vPag"] = D(p.vPag);
    r["CNPJ"] = Cnpj(p.CNPJ);
    // A value above bcOutros has no description to look up here and prints blank.
    r["tBand"] = int(p.tBand) <= int(bcOutros) ? BandeiraCartaoToDescStr(p.tBand) : QString();
    r["cAut"] = p.cAut;
    t->Adiciona(r.Valores());
  }
  const double troco = VTroco();
  // Change is added as a last row of the same list, so it prints in line with the payments. Zero
  // or a negative amount adds nothing.
  if (troco > 0) {
    Registro r(*t);
    r["tPag"] = QStringLiteral("Troco R$");
    r["vPag"] = troco;
    t->Adiciona(r.Valores());
  }
}

void TKitNFeFRClass::CarregaInformacoesAdicionais()
{
  auto t = DataSet(QStringLiteral("InformacoesAdicionais"));
  t->Limpa();
  const TNFe& n = *FNFe;
  QString obs;
  if (auto* a4 = dynamic_cast<TKitNFeDANFEClass*>(FOwner)) {
    // Names the contingency service in bold ahead of everything else. The two values tested here
    // are also the two names the text can choose between.
    if (n.Ide.tpEmis == teSVCAN || n.Ide.tpEmis == teSVCRS)
      obs = QStringLiteral("<b>CONTINGÊNCIA %1 Entrada em contingência em: %2 com justificativa: %3.</b>")
                .arg(n.Ide.tpEmis == teSVCAN ? QStringLiteral("SVC-AN") : QStringLiteral("SVC-RS"),
                     bv::DateTimeToStr(n.Ide.dhCont), n.Ide.xJust) +
            CRLF;
    // The order of the calls is the order on paper. The other owners below get the shorter list,
    // without references, payments, Suframa or contingency text.
    obs += a4->ManterDocreferenciados(n) + a4->ManterPagamentos(n) + a4->ManterSuframa(n) +
           a4->ManterInfAdFisco(n) + a4->ManterObsFisco(n) + a4->ManterProcreferenciado(n) +
           a4->ManterInfContr(n) + a4->ManterInfCompl(n) + a4->ManterContingencia(n);
  } else {
    obs = FOwner->ManterInfAdFisco(n) + FOwner->ManterObsFisco(n) + FOwner->ManterProcreferenciado(n) +
          FOwner->ManterInfContr(n) + FOwner->ManterInfCompl(n);
  }
  QString OBS;
  if (!obs.trimmed().isEmpty()) {
    // Brings every kind of break down to one. The pair must be replaced before the lone carriage
    // return, or each CRLF would count as two breaks. A text "a CRLF b CRLF" splits into a and b,
    // and each is written back with one CRLF after it.
    obs.replace(FOwner->CaractereQuebraDeLinha(), CRLF);
    obs.replace(CRLF, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A break at the very end closes the last line; it opens no empty one after it.
    if (obs.endsWith(QLatin1Char('\n'))) obs.chop(1);
    for (const QString& linha : obs.split(QLatin1Char('\n')))
      OBS += linha + CRLF;
  }
  QString sefaz = n.procNFe.xMsg;
  if (dynamic_cast<TKitNFeDANFCEFR*>(FOwner) && n.Ide.tpEmis == teOffLine && n.procNFe.nProt.isEmpty())
    sefaz += CRLF + QStringLiteral("<b>EMITIDA EM CONTINGÊNCIA</b>") + CRLF +
             QStringLiteral("Pendente de Autorização");
  // By position OBS, LinhasOBS, MensagemSEFAZ. The middle value is a flag, 1 if there is any text,
  // not a count of lines.
  t->Adiciona({OBS, OBS.isEmpty() ? 0 : 1, sefaz});
}

// ---- events and voidings ----------------------------------------------------------------------------------

void TKitNFeFRClass::CarregaDadosEventos()
{
  auto t = DataSet(QStringLiteral("Eventos"));
  t->Limpa();
  if (!FEvento) return;
  // The index counts from 1. Outside the batch the table stays empty and the report is laid out
  // without an event row.
  const int indice = FOwner->IndexImpressaoEventosIndividual;
  if (indice < 1 || indice > FEvento->Evento.Count()) return;
  const auto& item = *FEvento->Evento.Items(indice - 1);
  const TInfEvento& inf = item.InfEvento;
  const TRetInfEvento& ret = item.RetInfEvento;
  const QString chave = inf.chNFe;
  const QString LB = FOwner->CaractereQuebraDeLinha();
  Registro r(*t);
  r["DescricaoTipoEvento"] = TInfEvento::DescricaoTipoEvento(inf.tpEvento);
  // Cuts the document's data out of the 44-digit access key: two digits of state, year and month,
  // 14 of issuer, then model, series and number. A key starting 35 2403 12345678000195 55 001
  // 000000123 gives model 55, series 001, number 000000123 and 03/24. Leading zeros are kept.
  r["Modelo"] = chave.mid(20, 2);
  r["Serie"] = chave.mid(22, 3);
  r["Numero"] = chave.mid(25, 9);
  r["MesAno"] = chave.mid(4, 2) + '/' + chave.mid(2, 2);
  r["Barras"] = chave;
  r["ChaveAcesso"] = FormatarChaveAcesso(chave);
  r["cOrgao"] = inf.cOrgao();
  r["tpAmb"] = TextoAmbiente(inf.tpAmb);
  r["dhEvento"] = Momento(inf.dhEvento);
  r["TipoEvento"] = inf.TipoEvento();
  r["DescEvento"] = inf.DescEvento();
  r["nSeqEvento"] = inf.nSeqEvento;
  r["versaoEvento"] = inf.versaoEvento;
  r["cStat"] = ret.cStat;
  r["xMotivo"] = ret.xMotivo;
  r["nProt"] = ret.nProt;
  r["dhRegEvento"] = Momento(ret.dhRegEvento);
  const auto& det = inf.detEvento;
  // These two event types carry conditions of use and a correction text; the others carry a
  // reason, handled in the branch below.
  if (inf.tpEvento == teCCe || inf.tpEvento == teAtorInteressadoNFe) {
    r["xCondUso"] = det.xCondUso()
                        .replace(QStringLiteral("com: I"), QStringLiteral("com:\r I"))
                        .replace(LB, LB + QStringLiteral("\r"));
    r["xCorrecao"] = QString(det.xCorrecao).replace(LB, QStringLiteral("\r"));
    if (inf.tpEvento == teAtorInteressadoNFe) {
      // The first authorised party alone is printed. Fewer than 14 characters is labelled CPF; an
      // empty list keeps the CNPJ label with nothing after it.
      const QString doc = det.autXML.Count() > 0 ? det.autXML.Items(0)->CNPJCPF : QString();
      QString xJust = QStringLiteral("CNPJ: ") + doc;
      if (!doc.isEmpty() && doc.size() < 14) xJust = QStringLiteral("CPF: ") + doc;
      if (det.tpAutorizacao != taNaoInformar)
        xJust += QStringLiteral(" - Tipo Autorização: ") + AutorizacaoToStr(det.tpAutorizacao);
      r["xJust"] = xJust;
    } else {
      r["xJust"] = QString();
    }
  } else {
    // A failed delivery keeps its reason in a separate field, so the column is fed from there for
    // that type.
    r["xJust"] = inf.tpEvento == teInsucessoEntregaNFe ? det.xJustMotivo : det.xJust;
    r["xCondUso"] = QString();
    r["xCorrecao"] = QString();
  }
  t->Adiciona(r.Valores());
}

void TKitNFeFRClass::CarregaDadosInutilizacao()
{
  // The voiding template shares the general settings, such as logo and system name, so they are
  // loaded first.
  CarregaParametros();
  auto t = DataSet(QStringLiteral("Inutilizacao"));
  t->Limpa();
  if (!FInutilizacao) return;
  const TInutilizacaoDANFE& i = *FInutilizacao;
  // By position, in the order of the Inutilizacao list in kConjuntos; inserting a value means
  // changing both places.
  t->Adiciona({ExtrairChaveAcesso(i.Id), Cnpj(i.CNPJ), i.nProt, i.Modelo, i.Serie, i.ano, i.nNFIni, i.nNFFin,
               i.xJust, i.versao, TextoAmbiente(i.tpAmb), i.verAplic, i.cStat, i.xMotivo, CUFtoUF(i.cUF),
               Momento(i.dhRecbto)});
}

// ---- the template, its preparation and output -------------------------------------------------------------

void TKitNFeFRClass::CarregaModelo(TipoRelatorio tipo)
{
  SetDataSetsToFrxReport();
  const QString& ajuste = tipo == TipoRelatorio::DANFE    ? FastFile
                          : tipo == TipoRelatorio::Evento ? FastFileEvento
                                                          : FastFileInutilizacao;
  const QString qual = tipo == TipoRelatorio::DANFE    ? QStringLiteral("do DANFE")
                       : tipo == TipoRelatorio::Evento ? QStringLiteral("do EVENTO")
                                                       : QStringLiteral("de INUTILIZAÇÃO");
  // Checked before anything is read, with the report named in the message so the user knows which
  // of the three settings is blank.
  if (ajuste.trimmed().isEmpty())
    throw EKitNFeDANFEFR(QStringLiteral("Caminho do arquivo de impressão %1 não assinalado.").arg(qual));
  QString texto;
  // The setting can be a path or the template itself. A text ending in .fr3, in either case, is
  // opened as a file, and anything else is parsed as template content.
  if (ajuste.right(4).toUpper() != QLatin1String(".FR3")) {
    texto = ajuste;
  } else {
    QFile f(ajuste);
    if (!QFileInfo(ajuste).isFile() || !f.open(QIODevice::ReadOnly))
      throw EKitNFeDANFEFR(
          QStringLiteral("Caminho do arquivo de impressão %1 \"%2\" inválido.").arg(qual, ajuste));
    texto = QString::fromUtf8(f.readAll());
  }
  // The template is read anew for each preparation, which also drops margin and visibility changes
  // made for the previous one.
  FRelatorio = bv::report::CarregaModelo(texto, FFontes);
  if (!FOwner->NomeDocumento().isEmpty()) FRelatorio.Nome = FOwner->NomeDocumento();
  for (Banda* b : FRelatorio.TodasAsBandas()) {
    // The template's own handler is moved out and called first, then ours, so the visibility rules
    // below have the last word. The callbacks hold this, so the report must not outlive the
    // object.
    auto doModelo = std::move(b->AntesDeImprimir);
    b->AntesDeImprimir = [this, doModelo](Banda& banda, const bv::report::LinhaAtual& linha) {
      if (doModelo) doModelo(banda, linha);
      frxReportBeforePrint(banda);
    };
  }
}

void TKitNFeFRClass::frxReportBeforePrint(Banda& b)
{
  // Voidings prepared on a fresh object, and events whose document was not found, have no FNFe;
  // their bands print as the template has them.
  if (!FNFe) return;
  const TNFe& n = *FNFe;
  auto parametro = [this](const char* campo) {
    return DataSet(QStringLiteral("Parametros"))->Valor(0, QLatin1String(campo));
  };
  const bool comImagem = !parametro("Imagem").toString().isEmpty();
  // Hides the named band as well as its picture if no logo is set, which removes the band and not
  // just the image. Names are compared without regard to case.
  auto logo = [&](const char* banda) {
    if (b.Nome.compare(QLatin1String(banda), Qt::CaseInsensitive) != 0) return;
    b.Visivel = comImagem;
    if (bv::report::Objeto* img = b.ObjetoPorNome(QStringLiteral("ImgLogo"))) img->Visivel = comImagem;
  };
  // For model 55 the logo rule concerns the simplified layout alone; the remaining rules of this
  // method are for model 65.
  if (n.Ide.modelo == 55 && n.Ide.tpImp == tiSimplificado) logo("PageHeader1");
  if (n.Ide.modelo != 65) return;
  logo("ReportTitle1");
  // The header's "Pendente de autorização" holds only while the document has no protocol; the line by the
  // number says it was issued in contingency, authorised or not.
  if (b.Nome.compare(QLatin1String("ChildContingenciaCabecalho"), Qt::CaseInsensitive) == 0)
    b.Visivel = n.Ide.tpEmis != teNormal && n.procNFe.nProt.trimmed().isEmpty();
  if (b.Nome.compare(QLatin1String("ChildContingenciaIdentificacao"), Qt::CaseInsensitive) == 0)
    b.Visivel = n.Ide.tpEmis != teNormal;
  for (bv::report::Objeto& o : b.Objetos) {
    // Any visible object whose name starts with these nine letters becomes a QR code, so a
    // template can hold several under different numbers. Objects hidden by the template are left
    // untouched. The content stored in the document wins over one built by the component.
    if (o.Nome.left(9).compare(QLatin1String("ImgQrCode"), Qt::CaseInsensitive) == 0 && o.Visivel) {
      QString qr = n.infNFeSupl.qrCode.trimmed();
      if (qr.isEmpty() && FOwner->KitNFe()) qr = FOwner->KitNFe()->URLQRCodeDANFE(n);
      o.Tipo = bv::report::TipoObjeto::QrCode;
      o.Texto = qr;
    } else if (o.Nome.compare(QLatin1String("Memo25"), Qt::CaseInsensitive) == 0) {
      o.Visivel = !parametro("Contingencia_Valor").toString().isEmpty();
    } else if (o.Nome.compare(QLatin1String("ValorTributos"), Qt::CaseInsensitive) == 0) {
      // The tax total hides at zero, and also when CarregaCalculoImposto left it unset.
      o.Visivel =
          DataSet(QStringLiteral("CalculoImposto"))->Valor(0, QStringLiteral("VTotTrib")).toDouble() > 0;
    }
  }
}

void TKitNFeFRClass::AjustarMargens()
{
  auto& f = FRelatorio.Formato;
  // Positive margins alone override the template; 0 means keep what the layout defines.
  if (FOwner->MargemSuperior > 0) f.MargemSuperior = FOwner->MargemSuperior;
  if (FOwner->MargemInferior > 0) f.MargemInferior = FOwner->MargemInferior;
  if (FOwner->MargemEsquerda > 0) f.MargemEsquerda = FOwner->MargemEsquerda;
  if (FOwner->MargemDireita > 0) f.MargemDireita = FOwner->MargemDireita;
}

// Lays out the current tables and either replaces the prepared pages or adds to them. When adding,
// just the pages move over; the other properties stay those of the first report.
void TKitNFeFRClass::Prepara(bool LimparUltimo)
{
  AjustarMargens();
  bv::report::RelatorioPreparado p = bv::report::Prepara(FRelatorio);
  if (LimparUltimo || FPreparado.Paginas.empty()) {
    FPreparado = std::move(p);
    return;
  }
  for (auto& pagina : p.Paginas)
    FPreparado.Paginas.push_back(std::move(pagina));
}

// Three cases: a given document, the one at a positive IndexImpressaoIndividual, or all of the
// component's documents in one report. False means there was nothing to prepare, and callers then
// skip output, since FPreparado may still hold earlier pages.
bool TKitNFeFRClass::PrepareReport(const TNFe* ANFE)
{
  CarregaModelo(TipoRelatorio::DANFE);
  if (ANFE) {
    Segura(*ANFE);
    CarregaDadosNFe();
    Prepara(true);
    return true;
  }
  if (!FOwner->KitNFe()) throw EKitNFeDANFEFR(QStringLiteral("Propriedade KitNFe não assinalada."));
  TKitNFeVinculoDANFE& kit = *FOwner->KitNFe();
  const int indice = FOwner->IndexImpressaoIndividual;
  if (indice > 0) {
    // An index past the end is no error; it ends quietly with nothing printed.
    if (indice > kit.QuantidadeNFe()) return false;
    Segura(kit.NFeDaLista(indice - 1));
    CarregaDadosNFe();
    Prepara(true);
    return true;
  }
  bool feito = false;
  for (int i = 0; i < kit.QuantidadeNFe(); ++i) {
    Segura(kit.NFeDaLista(i));
    CarregaDadosNFe();
    // The first document clears the old pages and the rest add theirs, so three documents give one
    // continuous report. FNFe ends up as the last one, which also gives a joint PDF its default
    // name.
    Prepara(i == 0);
    feito = true;
  }
  return feito;
}

bool TKitNFeFRClass::PrepareReportEvento(const TNFe* ANFE)
{
  SetDataSetsToFrxReport();
  // 0 means no choice was made and is taken as the first event.
  if (FOwner->IndexImpressaoEventosIndividual == 0) FOwner->IndexImpressaoEventosIndividual = 1;
  // Worked out before the search below, which overwrites IndexImpressaoIndividual. Pages are added
  // just for the marker -2 with an event index other than 1.
  const bool limpar =
      !(FOwner->IndexImpressaoIndividual == -2 && FOwner->IndexImpressaoEventosIndividual != 1);
  CarregaModelo(TipoRelatorio::Evento);
  if (!FOwner->KitNFe()) throw EKitNFeDANFEFR(QStringLiteral("Propriedade KitNFe não assinalada."));
  TKitNFeVinculoDANFE& kit = *FOwner->KitNFe();
  FEvento = kit.EventoDANFE();
  if (!FEvento) throw EKitNFeDANFEFR(QStringLiteral("Evento não foi assinalado."));
  CarregaDadosEventos();

  // Forgets the previous document and its variable first; otherwise an event with no matching
  // document would be printed with someone else's data.
  FNFe.reset();
  FFontes->Variaveis.remove(QStringLiteral("PossuiNFe"));
  if (ANFE) {
    Segura(*ANFE);
  } else {
    const int indice = FOwner->IndexImpressaoEventosIndividual;
    if (indice >= 1 && indice <= FEvento->Evento.Count()) {
      // After the prefix, an event id is six digits of event type, the 44-digit access key and a
      // sequence number. Skipping 6 and taking 44 leaves the key of the document the event belongs
      // to.
      const QString chave = ExtrairChaveAcesso(FEvento->Evento.Items(indice - 1)->InfEvento.id).mid(6, 44);
      for (int i = 0; i < kit.QuantidadeNFe(); ++i)
        if (ExtrairChaveAcesso(kit.NFeDaLista(i).infNFe.ID).compare(chave, Qt::CaseInsensitive) == 0) {
          Segura(kit.NFeDaLista(i));
          // Leaves the 1-based position of the document found in the owner, replacing any marker
          // the caller had put there.
          FOwner->IndexImpressaoIndividual = i + 1;
          break;
        }
    }
  }
  if (FNFe) {
    // Tells the template that the document tables hold data for this event.
    FFontes->Variaveis.insert(QStringLiteral("PossuiNFe"), QStringLiteral("S"));
    CarregaDadosNFe();
  }
  Prepara(limpar);
  return true;
}

bool TKitNFeFRClass::PrepareReportInutilizacao()
{
  CarregaModelo(TipoRelatorio::Inutilizacao);
  if (!FOwner->KitNFe()) throw EKitNFeDANFEFR(QStringLiteral("Propriedade KitNFe não assinalada."));
  const TInutilizacaoDANFE* inut = FOwner->KitNFe()->InutilizacaoDANFE();
  if (!inut) throw EKitNFeDANFEFR(QStringLiteral("INUTILIZAÇÃO não foi assinalada."));
  // Copied, because ExportaPdf and the loader read it after this lookup.
  FInutilizacao = std::make_unique<TInutilizacaoDANFE>(*inut);
  CarregaDadosInutilizacao();
  Prepara(true);
  return true;
}

// Prepares again on every call and returns null if no template is set or nothing was prepared. The
// pointer leads to FPreparado, which the event and voiding getters and each print or export also
// overwrite, so use it before the next such call.
const bv::report::RelatorioPreparado* TKitNFeFRClass::GetPreparedReport()
{
  return !FastFile.trimmed().isEmpty() && PrepareReport(nullptr) ? &FPreparado : nullptr;
}

const bv::report::RelatorioPreparado* TKitNFeFRClass::GetPreparedReportEvento()
{
  return !FastFileEvento.trimmed().isEmpty() && PrepareReportEvento(nullptr) ? &FPreparado : nullptr;
}

const bv::report::RelatorioPreparado* TKitNFeFRClass::GetPreparedReportInutilizacao()
{
  return !FastFileInutilizacao.trimmed().isEmpty() && PrepareReportInutilizacao() ? &FPreparado : nullptr;
}

void TKitNFeFRClass::ImprimeOuVisualiza()
{
  // The owner receives the pages and a print action, so it can show a preview and run the action
  // later or not at all.
  FOwner->ImprimeOuVisualiza(FPreparado, [this] {
    QString impressora = FOwner->Impressora;
    if (impressora.isEmpty()) {
      // With no printer named, the system default is tried. A failure here is swallowed and the
      // empty name goes on to Imprime.
      try {
        impressora = bv::report::ImpressoraPadrao();
      } catch (const bv::Exception&) {
      }
    }
    // At least one copy is printed, even if the setting is 0 or negative.
    bv::report::Imprime(FPreparado, impressora, std::max(1, FOwner->NumCopias()));
  });
}

void TKitNFeFRClass::ImprimirDANFE(const TNFe* ANFe)
{
  // Clears a position left by an earlier call, so null prints every document of the component.
  FOwner->IndexImpressaoIndividual = -1;
  if (PrepareReport(ANFe)) ImprimeOuVisualiza();
}

void TKitNFeFRClass::ImprimirDANFEResumido(const TNFe* ANFe)
{
  // Unlike ImprimirDANFE, keeps IndexImpressaoIndividual, so a positive index set beforehand
  // prints that one document.
  if (PrepareReport(ANFe)) ImprimeOuVisualiza();
}

// The event's document is looked for among the NF-e component's, whatever is given.
void TKitNFeFRClass::ImprimirEVENTO(const TNFe*)
{
  if (PrepareReportEvento(nullptr)) ImprimeOuVisualiza();
}

void TKitNFeFRClass::ImprimirINUTILIZACAO(const TNFe*)
{
  if (PrepareReportInutilizacao()) ImprimeOuVisualiza();
}

// Writes the pages in FPreparado, so a PrepareReport method of the same type must have succeeded
// just before. Returns the target path.
QString TKitNFeFRClass::ExportaPdf(TipoRelatorio tipo, QIODevice* AStream)
{
  const QString titulo = tipo == TipoRelatorio::DANFE    ? QStringLiteral("Nota Fiscal Eletrônica")
                         : tipo == TipoRelatorio::Evento ? QStringLiteral("Eventos Nota Fiscal Eletrônica")
                                                         : QStringLiteral("Inutilização de Numeração");
  // A document name set in the owner wins. Otherwise the name comes from the access key or id plus
  // a suffix for the kind of report, as in key-nfe.pdf.
  QString nome = FOwner->NomeDocumento().trimmed();
  if (nome.isEmpty()) {
    if (tipo == TipoRelatorio::DANFE) {
      nome = SomenteLetrasEDigitos(ExtrairChaveAcesso(FNFe ? FNFe->infNFe.ID : QString())) +
             QStringLiteral("-nfe.pdf");
    } else if (tipo == TipoRelatorio::Evento) {
      const int i = FOwner->IndexImpressaoEventosIndividual;
      // The range check keeps an index outside the batch from reading past the list; the name is
      // then just the suffix.
      const QString id = FEvento && i >= 1 && i <= FEvento->Evento.Count()
                             ? FEvento->Evento.Items(i - 1)->InfEvento.id
                             : QString();
      nome = SomenteLetrasEDigitos(ExtrairChaveAcesso(id)) + QStringLiteral("-procEventoNFe.pdf");
    } else {
      nome = SomenteLetrasEDigitos(
                 ExtrairChaveAcesso(FInutilizacao ? FInutilizacao->IDInutilizacao : QString())) +
             QStringLiteral("-procInutNFe.pdf");
    }
  }
  const QString pasta = FOwner->PathPDF().trimmed();
  // Keeps just the last part of the name, so the file lands in PathPDF whatever folders the name
  // contains: sub/nota.pdf with /saida gives /saida/nota.pdf.
  const QString arquivo = QDir(pasta).filePath(QFileInfo(nome).fileName());
  // Creates missing parent folders and succeeds if they exist already. It runs for stream output
  // too, so a bad folder fails there as well.
  if (!QDir().mkpath(QFileInfo(arquivo).path()))
    throw EKitNFeDANFEFR(QStringLiteral("Erro ao gerar PDF. Diretório: ") + QFileInfo(arquivo).path() +
                         QStringLiteral(" não pode ser criado"));
  // The title and author go into a copy, leaving the pages in FPreparado as they were for a later
  // print.
  bv::report::RelatorioPreparado saida = FPreparado;
  saida.Nome = titulo;
  saida.Assunto = titulo;
  saida.PalavrasChave = titulo;
  saida.Autor = FOwner->Sistema;
  const QByteArray pdf = bv::report::ParaPdf(saida);
  if (AStream) {
    // A partial write counts as a failure, since a cut PDF would be of no use.
    if (AStream->write(pdf) != pdf.size())
      throw EKitNFeDANFEFR(QStringLiteral("Erro ao gerar PDF. ") + AStream->errorString());
    // For a stream the path serves as a suggested name; nothing is written to it.
    return arquivo;
  }
  bv::report::SalvaPdf(saida, arquivo);
  return arquivo;
}

QString TKitNFeFRClass::ImprimirDANFEPDF(const TNFe* ANFe, QIODevice* AStream)
{
  // An empty path tells the caller that no PDF was made.
  if (!PrepareReport(ANFe)) return {};
  return ExportaPdf(TipoRelatorio::DANFE, AStream);
}

QString TKitNFeFRClass::ImprimirEVENTOPDF(const TNFe* ANFe, QIODevice* AStream)
{
  if (!PrepareReportEvento(ANFe)) return {};
  return ExportaPdf(TipoRelatorio::Evento, AStream);
}

// The document argument is ignored, because voiding data comes from the component alone.
QString TKitNFeFRClass::ImprimirINUTILIZACAOPDF(const TNFe*, QIODevice* AStream)
{
  if (!PrepareReportInutilizacao()) return {};
  return ExportaPdf(TipoRelatorio::Inutilizacao, AStream);
}

} // namespace kit
