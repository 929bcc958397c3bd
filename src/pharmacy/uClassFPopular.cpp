/*
 * Speaks SOAP over HTTPS with the Farmácia Popular service for the component TPBMFPopular. An
 * operation builds a TMensagem, hands its bytes to Chama, which posts them under the retry rule,
 * and reads the returned body through TResposta. The operations share the component's state:
 * Identificacao, DadosSolicitacao and MedicamentoSolicitado go in; RetornoSolicitacao,
 * MedicamentoAutorizado and the status fields of DadosSolicitacao come out. ExecutaEfetivacao
 * sends the authorisation number held in RetornoSolicitacao, so that must be filled before it, by
 * ExecutaPreSolicitacao or by the caller; ExecutarEstorno takes the number as an argument.
 */
#include "pharmacy/uClassFPopular.h"

#include "frame/bvPrograma.h"
#include "platform/net/bvHttpsCliente.h"
#include "platform/os/bvProcessos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"
#include "platform/xml/KitXmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>
#include <map>

namespace bv::farmacia {

namespace {

const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kSoapEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// A call that got no answer, or a SOAP fault.
class EChamadaFP : public bv::Exception {
public:
  // SemResposta is true when no usable answer came back, so the service may have acted without the
  // till knowing; it is false when the service did answer, if only with a fault. ExecutaEfetivacao
  // looks for a lost confirmation only in the first case.
  EChamadaFP(const QString& m, bool semResposta) : bv::Exception(m), SemResposta(semResposta) {}
  bool SemResposta;
};

// Fifteen significant digits hide the binary noise of a double: 0.1 + 0.2 is sent as 0.3, not
// 0.30000000000000004. The decimal separator is a point whatever the station's locale.
QString Numero(double v)
{
  return QString::number(v, 'g', 15);
}

// Text that is empty or not a number counts as 0 instead of failing the answer. Only the point is
// a decimal separator here: "12.5" gives 12.5, "12,5" gives 0.
double LeNumero(const QString& t)
{
  bool ok = false;
  const double v = t.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

QString DataHora(const QDateTime& d)
{
  return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

// The body of one call: the operation element in the service's namespace with its parts in0 and in1.
class TMensagem {
public:
  // The prefixes soapenv, xsd, xsi, soapenc and ns are spelled out as plain text in the attributes
  // written by the methods below, so the ones bound here must keep exactly these names or those
  // attributes point to nothing.
  TMensagem(const QString& ns, const QString& operacao) : ns_(ns)
  {
    auto* env = doc_.CreateElement(QStringLiteral("Envelope"), kSoapEnv, QStringLiteral("soapenv"));
    env->SetAttribute(QStringLiteral("xmlns:xsd"), kXsd);
    env->SetAttribute(QStringLiteral("xmlns:xsi"), kXsi);
    env->SetAttribute(QStringLiteral("xmlns:soapenc"), kSoapEnc);
    doc_.SetRoot(env);
    auto* body = env->AddChild(QStringLiteral("Body"), kSoapEnv, QStringLiteral("soapenv"));
    op_ = body->AddChild(operacao, ns, QStringLiteral("ns"));
    op_->SetAttribute(QStringLiteral("soapenv:encodingStyle"), kSoapEnc);
  }
  // Parts stand in the message in the order of the calls, so a caller adds in0 before it calls
  // Usuario, which adds in1. The returned node belongs to this message's document and is only good
  // while the message lives.
  kit::TKitXmlNode* Parte(const QString& nome, const QString& tipo)
  {
    auto* p = op_->AddChild(nome);
    p->SetAttribute(QStringLiteral("xsi:type"), QStringLiteral("ns:") + tipo);
    return p;
  }
  static void Texto(kit::TKitXmlNode* pai, const QString& nome, const QString& v)
  {
    auto* e = pai->AddChild(nome);
    e->SetAttribute(QStringLiteral("xsi:type"), QStringLiteral("xsd:string"));
    e->SetContent(v);
  }
  static void Double(kit::TKitXmlNode* pai, const QString& nome, double v)
  {
    auto* e = pai->AddChild(nome);
    e->SetAttribute(QStringLiteral("xsi:type"), QStringLiteral("xsd:double"));
    e->SetContent(Numero(v));
  }
  static void Inteiro(kit::TKitXmlNode* pai, const QString& nome, int v)
  {
    auto* e = pai->AddChild(nome);
    e->SetAttribute(QStringLiteral("xsi:type"), QStringLiteral("xsd:int"));
    e->SetContent(QString::number(v));
  }
  static void Data(kit::TKitXmlNode* pai, const QString& nome, const QDateTime& v)
  {
    auto* e = pai->AddChild(nome);
    // A date that is not valid is sent as an explicit nil element, with neither type nor content,
    // because an empty text is no xsd:dateTime.
    if (!v.isValid()) {
      e->SetAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
      return;
    }
    e->SetAttribute(QStringLiteral("xsi:type"), QStringLiteral("xsd:dateTime"));
    e->SetContent(DataHora(v));
  }
  void Medicamentos(kit::TKitXmlNode* pai, const std::vector<TMedicamentoDTO>& lista)
  {
    auto* a = pai->AddChild(QStringLiteral("arrMedicamentoDTO"));
    a->SetAttribute(QStringLiteral("xsi:type"), QStringLiteral("ns:ArrayOfMedicamentoDTO"));
    // SOAP encoding wants the number of elements in the array's type: three medicines give
    // "ns:MedicamentoDTO[3]", an empty list "ns:MedicamentoDTO[0]". It is taken from the same list
    // as the loop below, so the two agree.
    a->SetAttribute(QStringLiteral("soapenc:arrayType"),
                    QStringLiteral("ns:MedicamentoDTO[%1]").arg(lista.size()));
    // Every field is written for every medicine, also those the operation leaves unset, which go
    // out with the value the DTO was created with. Medicamentos in TResposta reads the same
    // element names back; a field added here usually has its counterpart there.
    for (const auto& m : lista) {
      auto* e = a->AddChild(QStringLiteral("MedicamentoDTO"));
      e->SetAttribute(QStringLiteral("xsi:type"), QStringLiteral("ns:MedicamentoDTO"));
      Texto(e, QStringLiteral("coCodigoBarra"), m.coCodigoBarra);
      Texto(e, QStringLiteral("dsUnidApresentacao"), m.dsUnidApresentacao);
      Texto(e, QStringLiteral("inAutorizacaoEstorno"), m.inAutorizacaoEstorno);
      Texto(e, QStringLiteral("inAutorizacaoMedicamento"), m.inAutorizacaoMedicamento);
      Double(e, QStringLiteral("qtAutorizada"), m.qtAutorizada);
      Double(e, QStringLiteral("qtDevolvida"), m.qtDevolvida);
      Double(e, QStringLiteral("qtEstornada"), m.qtEstornada);
      Double(e, QStringLiteral("qtPrescrita"), m.qtPrescrita);
      Double(e, QStringLiteral("qtSolicitada"), m.qtSolicitada);
      Texto(e, QStringLiteral("statusTransacao"), m.statusTransacao);
      Double(e, QStringLiteral("vlPrecoSubsidiadoMS"), m.vlPrecoSubsidiadoMS);
      Double(e, QStringLiteral("vlPrecoSubsidiadoPaciente"), m.vlPrecoSubsidiadoPaciente);
      Double(e, QStringLiteral("vlPrecoSubsidiadoPacientePosEstorno"), m.vlPrecoSubsidiadoPacientePosEstorno);
      Double(e, QStringLiteral("vlPrecoVenda"), m.vlPrecoVenda);
      Double(e, QStringLiteral("vlrSubsidiadoMSPosEstorno"), m.vlrSubsidiadoMSPosEstorno);
      Double(e, QStringLiteral("vlrTotalVendaPosEstorno"), m.vlrTotalVendaPosEstorno);
    }
  }
  void Usuario(const TIdentificacao& id)
  {
    auto* u = Parte(QStringLiteral("in1"), QStringLiteral("UsuarioFarmaciaDTO"));
    Texto(u, QStringLiteral("senhaFarmacia"), id.LojaSenha);
    Texto(u, QStringLiteral("senhaVendedor"), id.VendedorSenha);
    Texto(u, QStringLiteral("usuarioFarmacia"), id.LojaLogin);
    Texto(u, QStringLiteral("usuarioVendedor"), id.VendedorLogin);
  }
  // The encoding declared here has to agree with the charset of the Content-Type header that Chama
  // sends.
  QByteArray Bytes() const
  {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + doc_.XmlBytes();
  }

private:
  kit::TKitXmlDocument doc_;
  QString ns_;
  kit::TKitXmlNode* op_ = nullptr;
};

// An answer: the return element of the operation, with SOAP-encoded references (href="#id") followed to
// their multiRef elements.
class TResposta {
public:
  // Checks the answer from the outside in: envelope, body, fault, response element, return value.
  // Each missing level throws with SemResposta false, since something did answer. Nodes handed out
  // by the other methods point into doc_, so the TResposta must outlive their use.
  TResposta(const QByteArray& corpo, const QString& operacao)
  {
    doc_.LoadFromBytes(corpo);
    auto* env = doc_.Root();
    if (!env || env->LocalName() != u"Envelope" || env->NamespaceURI() != kSoapEnv)
      throw EChamadaFP(QStringLiteral("Resposta do serviço não é um envelope SOAP"), false);
    // body_ has to be set before the first call of Segue, which searches its children for the
    // referenced elements.
    body_ = env->FindAnyNs(QStringLiteral("Body"));
    if (!body_) throw EChamadaFP(QStringLiteral("Resposta do serviço sem corpo SOAP"), false);
    // The fault is looked for before the response element; otherwise a refusal would be reported
    // as a missing response and the service's own text would be lost.
    if (auto* f = body_->FindAnyNs(QStringLiteral("Fault"))) {
      auto* s = f->FindAnyNs(QStringLiteral("faultstring"));
      throw EChamadaFP(QStringLiteral("Falha SOAP: ") + (s ? s->Content().trimmed() : QString()), false);
    }
    auto* r = body_->FindAnyNs(operacao + QStringLiteral("Response"));
    if (!r) throw EChamadaFP(QStringLiteral("Resposta do serviço sem ") + operacao + QStringLiteral("Response"), false);
    // The return value is the first child whatever its name. A response element without children
    // leaves retorno_ null, which the check after the loop turns into a failure.
    for (auto* c : r->Childrens()) {
      retorno_ = Segue(c);
      break;
    }
    if (!retorno_) throw EChamadaFP(QStringLiteral("Resposta do serviço sem retorno"), false);
  }
  kit::TKitXmlNode* Retorno() const { return retorno_; }

  // Null in gives null out, and so does an absent child, so lookups can be chained without a test
  // at each level. A child that is only a reference is replaced by the element it names.
  kit::TKitXmlNode* Filho(kit::TKitXmlNode* e, const char* nome) const
  {
    if (!e) return nullptr;
    auto* c = e->FindAnyNs(QLatin1String(nome));
    return c ? Segue(c) : nullptr;
  }
  // An absent element reads as empty text, and through Double as 0; the caller cannot tell it from
  // one that was sent empty.
  QString Texto(kit::TKitXmlNode* e, const char* nome) const
  {
    auto* c = Filho(e, nome);
    return c ? c->Content() : QString();
  }
  double Double(kit::TKitXmlNode* e, const char* nome) const { return LeNumero(Texto(e, nome)); }
  // The items of an array element, references followed.
  std::vector<kit::TKitXmlNode*> Itens(kit::TKitXmlNode* e, const char* nome) const
  {
    // An absent array gives an empty list, just like an array without items. The children are
    // taken by position, not by name, because an encoded array may name its items freely.
    std::vector<kit::TKitXmlNode*> r;
    if (auto* a = Filho(e, nome))
      for (auto* c : a->Childrens())
        r.push_back(Segue(c));
    return r;
  }
  std::vector<TMedicamentoDTO> Medicamentos(kit::TKitXmlNode* e) const
  {
    std::vector<TMedicamentoDTO> r;
    for (auto* m : Itens(e, "arrMedicamentoDTO")) {
      TMedicamentoDTO d;
      d.coCodigoBarra = Texto(m, "coCodigoBarra");
      d.dsUnidApresentacao = Texto(m, "dsUnidApresentacao");
      d.inAutorizacaoEstorno = Texto(m, "inAutorizacaoEstorno");
      d.inAutorizacaoMedicamento = Texto(m, "inAutorizacaoMedicamento");
      d.qtAutorizada = Double(m, "qtAutorizada");
      d.qtDevolvida = Double(m, "qtDevolvida");
      d.qtEstornada = Double(m, "qtEstornada");
      d.qtPrescrita = Double(m, "qtPrescrita");
      d.qtSolicitada = Double(m, "qtSolicitada");
      d.statusTransacao = Texto(m, "statusTransacao");
      d.vlPrecoSubsidiadoMS = Double(m, "vlPrecoSubsidiadoMS");
      d.vlPrecoSubsidiadoPaciente = Double(m, "vlPrecoSubsidiadoPaciente");
      d.vlPrecoSubsidiadoPacientePosEstorno = Double(m, "vlPrecoSubsidiadoPacientePosEstorno");
      d.vlPrecoVenda = Double(m, "vlPrecoVenda");
      d.vlrSubsidiadoMSPosEstorno = Double(m, "vlrSubsidiadoMSPosEstorno");
      d.vlrTotalVendaPosEstorno = Double(m, "vlrTotalVendaPosEstorno");
      r.push_back(d);
    }
    return r;
  }

private:
  // An element with href="#id3" stands for the body's direct child with id="id3"; one without such
  // an href is its own value. Only one step is followed. An id that is not found throws, so that a
  // dangling reference is not read as an empty medicine.
  kit::TKitXmlNode* Segue(kit::TKitXmlNode* e) const
  {
    const QString href = e->AttributeValue(QStringLiteral("href"));
    if (!href.startsWith(u'#')) return e;
    const QString id = href.mid(1);
    for (auto* c : body_->Childrens())
      if (c->AttributeValue(QStringLiteral("id")) == id) return c;
    throw EChamadaFP(QStringLiteral("Resposta do serviço com referência desconhecida"), false);
  }
  kit::TKitXmlDocument doc_;
  kit::TKitXmlNode* body_ = nullptr;
  kit::TKitXmlNode* retorno_ = nullptr;
};

// The tie rule shows in values that a double holds exactly: 0.03125 becomes 312.5, rounds to 312
// and gives 0.0312, while 0.09375 becomes 937.5, rounds to 938 and gives 0.0938. It relies on the
// default rounding mode of the floating-point unit.
double Moeda(double v)
{
  // Four decimals, ties to even.
  const double x = v * 10000.0;
  return std::nearbyint(x) / 10000.0;
}

// Turns an answered medicine into the component's result line. Only the prices are rounded;
// quantities pass unchanged. MensagemRetorno carries inAutorizacaoMedicamento here, whereas
// ExecutarEstorno fills the same field from statusTransacao.
TMedicamentoAut Autorizado(const TMedicamentoDTO& m)
{
  TMedicamentoAut a;
  a.coCodigoBarra = m.coCodigoBarra;
  a.qtPrescrita = m.qtPrescrita;
  a.qtSolicitada = m.qtSolicitada;
  a.qtAutorizada = m.qtAutorizada;
  a.vlPrecoVenda = Moeda(m.vlPrecoVenda);
  a.vlPrecoSubsidiadoMS = Moeda(m.vlPrecoSubsidiadoMS);
  a.vlPrecoSubsidiadoPaciente = Moeda(m.vlPrecoSubsidiadoPaciente);
  a.statusTransacao = m.statusTransacao;
  a.StatusAutorizacao = m.statusTransacao;
  a.inAutorizacaoMedicamento = m.inAutorizacaoMedicamento;
  a.MensagemRetorno = m.inAutorizacaoMedicamento;
  return a;
}

} // namespace

TPBMFPopular::TPBMFPopular() { Identificacao.PathDNA = bv::app::PastaPrograma() + QStringLiteral("fpopular/"); }

// Any environment other than ambProducao uses the homologation address. Slashes at the end of the
// configured base are dropped one by one, so a base typed with or without them gives the same
// address; an empty base ends the loop at once.
QString TPBMFPopular::Endereco() const
{
  QString base = Identificacao.Ambiente == TAmbiente::ambProducao ? Servico.UrlProducao : Servico.UrlHomologacao;
  while (base.endsWith(u'/'))
    base.chop(1);
  return base + QLatin1String(kCaminhoServico);
}

namespace {

// One operation under the retry rule: at most Tentativas attempts, each failure followed by the pause.
// The answer's body, or EChamadaFP of the last failure.
QByteArray Chama(const TPBMFPopular& c, const QString& operacao, const QByteArray& corpo, bool comTentativas,
                 bool* semResposta = nullptr)
{
  bv::net::RequisicaoHttps req;
  req.Metodo = "POST";
  req.Url = c.Endereco();
  req.Corpo = corpo;
  req.Cabecalhos = {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", "\"\""}};
  req.CaCertificados = c.Servico.CaCertificados;
  req.TempoLimiteMs = c.Servico.TempoLimiteMs;
  // A setting of 0 or less still makes one attempt; without it the loop would not run and an empty
  // message would be thrown.
  const int tentativas = comTentativas ? std::max(1, c.Servico.Tentativas) : 1;
  QString ultima;
  bool ultimaSemResposta = true;
  for (int i = 0; i < tentativas; ++i) {
    try {
      const auto r = bv::net::ExecutaHttps(req);
      // A SOAP 1.1 fault comes with status 500; anything else but 200 is no answer of the service.
      if (r.Status != 200 && r.Status != 500)
        throw EChamadaFP(QStringLiteral("HTTP %1").arg(r.Status), true);
      // The body is parsed here only to see whether it is a proper response to this operation. A
      // fault or a foreign page thereby counts as a failed attempt and is repeated; the caller
      // parses the returned bytes again for their values.
      TResposta prova(r.Corpo, operacao);
      (void)prova;
      return r.Corpo;
    } catch (const EChamadaFP& e) {
      ultima = e.Message();
      ultimaSemResposta = e.SemResposta;
    } catch (const bv::net::EHttps& e) {
      ultima = e.Message();
      ultimaSemResposta = true;
    } catch (const std::exception& e) {
      // This general handler stands last, since handlers are tried in order and it would take
      // failures meant for the ones above. What lands here is not treated as a lost answer.
      ultima = bv::ExceptionMessage(e);
      ultimaSemResposta = false;
    }
    bv::LogErro(QStringLiteral("TPBMFPopular.") + operacao,
                QStringLiteral("Tentativa %1: %2").arg(i + 1).arg(ultima));
    // The pause blocks the calling thread and also follows the last failure: with Tentativas 11
    // and PausaMs 1000, a dead service costs 11 seconds of pauses on top of the calls themselves.
    if (comTentativas && c.Servico.PausaMs > 0) QThread::msleep(ulong(c.Servico.PausaMs));
  }
  // Only the last attempt decides: a timeout followed by a SOAP fault is reported as answered.
  if (semResposta) *semResposta = ultimaSemResposta;
  throw EChamadaFP(ultima, ultimaSemResposta);
}

} // namespace

// Runs the station tool and returns its trimmed output. An empty result means that there is no
// identification: the tool is missing, ran out of time or printed nothing. A tool that cannot be
// started, or a command file that cannot be written, throws instead; ExecutaPreSolicitacao turns
// both kinds into a message.
QString TPBMFPopular::GeraDNAEstacao(const QString& Pasta, const QString& Cpf, const QString& Cnpj,
                                     const QString& Crm, const QString& UfCrm, const QString& DataReceita)
{
  const QString programa = Servico.ProgramaDNA.trimmed().isEmpty()
                               ? QDir(Pasta).filePath(QStringLiteral("gbasmsb"))
                               : Servico.ProgramaDNA.trimmed();
  // A missing tool leaves its own text in Resposta, which the caller keeps because it fills
  // Resposta only when that is still empty.
  const QFileInfo fi(programa);
  if (!fi.isFile() || !fi.isExecutable()) {
    RetornoSolicitacao.Resposta = QStringLiteral("Não foi possivel encontrar... ") + programa;
    return {};
  }
  const QStringList argumentos{QStringLiteral("--solicitacao"), Cpf, Cnpj, Crm, UfCrm, DataReceita};
  const auto r = bv::os::ExecutaProcessoOculto(fi.absoluteFilePath(), argumentos, Pasta, Servico.TempoLimiteDNAMs);
  if (!r.Iniciado) throw bv::Exception(QStringLiteral("Não foi possível iniciar ") + fi.absoluteFilePath());
  // The invocation stays in the tool's folder as the one line of ComandoDNA.tmp.
  QFile comando(QDir(Pasta).filePath(QStringLiteral("ComandoDNA.tmp")));
  if (!comando.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
      comando.write((QStringList{fi.absoluteFilePath()} + argumentos).join(u' ').toUtf8() + '\n') < 0)
    throw bv::Exception(QStringLiteral("Não foi possível gravar ") + comando.fileName());
  comando.close();
  // Tested after the command file is written, so the invocation is on disk for a run that timed
  // out as well. Output produced before the time limit is discarded.
  if (!r.Terminou) {
    bv::LogErro(QStringLiteral("TPBMFPopular.GeraDNAEstacao"), QStringLiteral("Tempo esgotado"));
    return {};
  }
  return QString::fromUtf8(r.Saida).trimmed();
}

// Returns true on every path, so the result says nothing about the authorisation: the caller has
// to read Resposta, MensagemErro and the returned number. The earlier results are emptied first,
// so that a failure cannot leave another patient's authorisation number for ExecutaEfetivacao to
// send.
bool TPBMFPopular::ExecutaPreSolicitacao()
{
  RetornoSolicitacao.Resposta.clear();
  RetornoSolicitacao.MensagemErro.clear();
  RetornoSolicitacao.nuAutorizacao.clear();
  RetornoSolicitacao.noPessoa.clear();
  RetornoSolicitacao.coSolicitacaoFarmacia.clear();
  RetornoPreSolicitacao = {};
  MedicamentoAutorizado.clear();

  const auto& d = DadosSolicitacao;
  QString dna;
  try {
    dna = GeraDNAEstacao(Identificacao.PathDNA, d.Cpf, Identificacao.LojaCnpj, d.Crm, d.CrmUf,
                         d.DataReceita.toString(QStringLiteral("dd/MM/yyyy")));
  } catch (const std::exception& e) {
    RetornoSolicitacao.Resposta = QStringLiteral("Erro ao Gerar o DNA da Estação!\rErro: ") + bv::ExceptionMessage(e);
    return true;
  }
  // Without the station's identification the service is not called at all.
  if (dna.isEmpty()) {
    RetornoSolicitacao.MensagemErro = QStringLiteral("Não foi possivel Identificar o DNA da Estação");
    if (RetornoSolicitacao.Resposta.isEmpty()) RetornoSolicitacao.Resposta = RetornoSolicitacao.MensagemErro;
    return true;
  }

  // Medicamentos is rebuilt from MedicamentoSolicitado on each run; without the clear, the
  // previous request's items would be sent again with the new ones.
  Medicamentos.clear();
  for (const auto& m : MedicamentoSolicitado) {
    TMedicamentoDTO dto;
    dto.coCodigoBarra = m.coCodigoBarra;
    dto.qtSolicitada = m.qtSolicitada;
    dto.qtPrescrita = m.qtPrescrita;
    dto.vlPrecoVenda = m.vlPrecoVenda;
    Medicamentos.push_back(dto);
  }
  const QString op = QStringLiteral("executarSolicitacao");
  TMensagem msg(Servico.Namespace, op);
  auto* in0 = msg.Parte(QStringLiteral("in0"), QStringLiteral("SolicitacaoDTO"));
  msg.Medicamentos(in0, Medicamentos);
  // The request number is padded with zeros to six digits: 123 goes out as "000123". A longer one
  // is not cut: 1234567 stays as it is.
  TMensagem::Texto(in0, QStringLiteral("coSolicitacaoFarmacia"),
                   QStringLiteral("%1").arg(d.NumSolicitacao, 6, 10, QLatin1Char('0')));
  TMensagem::Texto(in0, QStringLiteral("dnaEstacao"), dna);
  TMensagem::Data(in0, QStringLiteral("dtEmissaoReceita"), d.DataReceita);
  TMensagem::Texto(in0, QStringLiteral("nuCnpj"), Identificacao.LojaCnpj);
  TMensagem::Texto(in0, QStringLiteral("nuCpf"), d.Cpf);
  TMensagem::Texto(in0, QStringLiteral("nuCrm"), d.Crm);
  TMensagem::Texto(in0, QStringLiteral("sgUfCrm"), d.CrmUf);
  msg.Usuario(Identificacao);

  QByteArray corpo;
  try {
    corpo = Chama(*this, op, msg.Bytes(), true);
  } catch (const EChamadaFP&) {
    RetornoSolicitacao.Resposta = QString::fromUtf8(kServicoParado);
    return true;
  }
  TResposta r(corpo, op);
  auto* a = r.Retorno();
  for (const auto& m : r.Medicamentos(a))
    MedicamentoAutorizado.push_back(Autorizado(m));
  const QString codigo = r.Texto(a, "inAutorizacaoSolicitacao");
  const QString mensagem = r.Texto(a, "descMensagemErro");
  // The number, the name and the request code go to both result records; ExecutaEfetivacao later
  // reads them from RetornoSolicitacao, so that copy is the one the confirmation depends on.
  for (auto* alvo : {&RetornoSolicitacao.nuAutorizacao, &RetornoPreSolicitacao.nuAutorizacao})
    *alvo = r.Texto(a, "nuAutorizacao");
  for (auto* alvo : {&RetornoSolicitacao.noPessoa, &RetornoPreSolicitacao.noPessoa})
    *alvo = r.Texto(a, "noPessoa");
  for (auto* alvo : {&RetornoSolicitacao.coSolicitacaoFarmacia, &RetornoPreSolicitacao.coSolicitacaoFarmacia})
    *alvo = r.Texto(a, "coSolicitacaoFarmacia");
  RetornoSolicitacao.Resposta = RetornoPreSolicitacao.Resposta = codigo + QStringLiteral(" - ") + mensagem;
  DadosSolicitacao.RetornoStatus = codigo;
  DadosSolicitacao.RetornoMensagem = mensagem;
  return true;
}

// Confirms the authorisation with the coupon's number and then, if ConfirmarTerceiraFase is set,
// reports the receipt of the medicines. Both calls run under the retry rule.
// ConfirmacaoRecebimento is emptied at the start, so it holds a value only when this run's receipt
// call was answered. Failures come back as false with MensagemErro filled.
bool TPBMFPopular::ExecutaEfetivacao(bool ConfirmarTerceiraFase, bool ComCarregamentoDeProdutos)
{
  RetornoSolicitacao.MensagemErro.clear();
  RetornoSolicitacao.ConfirmacaoRecebimento.reset();
  try {
    const QString op = QStringLiteral("confirmarAutorizacao");
    TMensagem msg(Servico.Namespace, op);
    auto* in0 = msg.Parte(QStringLiteral("in0"), QStringLiteral("ConfirmacaoDTO"));
    TMensagem::Texto(in0, QStringLiteral("coSolicitacaoFarmacia"), RetornoSolicitacao.coSolicitacaoFarmacia);
    TMensagem::Texto(in0, QStringLiteral("descMensagem"), QString());
    TMensagem::Texto(in0, QStringLiteral("nuAutorizacao"), RetornoSolicitacao.nuAutorizacao);
    TMensagem::Texto(in0, QStringLiteral("nuCupomFiscal"), DadosSolicitacao.NumeroCupom);
    msg.Usuario(Identificacao);

    std::vector<TMedicamentoDTO> medicamentos;
    QString nuAutorizacao = RetornoSolicitacao.nuAutorizacao;
    QString nuCupom = DadosSolicitacao.NumeroCupom;
    bool semResposta = false;
    QByteArray corpo;
    try {
      corpo = Chama(*this, op, msg.Bytes(), true, &semResposta);
    } catch (const EChamadaFP&) {
      // An answer lost on the way may follow a confirmation the service made: the day's authorisations
      // tell.
      bool confirmada = false;
      // A fault or an unreadable reply is not searched for; only silence leaves open whether the
      // service confirmed. The search may itself fail, which is logged and leaves the confirmation
      // unproven.
      if (semResposta) {
        try {
          std::vector<TItemPesquisa> itens;
          ExecutaPesquisa(&itens);
          // Both numbers must match: the same authorisation under another coupon does not prove
          // that this sale was confirmed.
          for (const auto& i : itens)
            if (i.nuAutorizacao == nuAutorizacao && i.nuCupomFiscal == nuCupom) confirmada = true;
        } catch (const std::exception& e) {
          bv::LogErro(QStringLiteral("TPBMFPopular.ExecutaEfetivacao"), bv::ExceptionMessage(e));
        }
      }
      if (!confirmada) {
        RetornoSolicitacao.MensagemErro = QString::fromUtf8(kServicoParado);
        return false;
      }
      // There is no answer to take the medicines from, so the receipt is made from the requested
      // items and the numbers that were sent. corpo stays empty, which skips the reading of the
      // answer below.
      for (const auto& m : MedicamentoSolicitado) {
        TMedicamentoDTO d;
        d.coCodigoBarra = m.coCodigoBarra;
        d.qtSolicitada = m.qtSolicitada;
        d.qtPrescrita = m.qtPrescrita;
        d.vlPrecoVenda = m.vlPrecoVenda;
        medicamentos.push_back(d);
      }
    }
    if (!corpo.isEmpty()) {
      TResposta r(corpo, op);
      auto* a = r.Retorno();
      const QString codigo = r.Texto(a, "inAutorizacaoSolicitacao");
      medicamentos = r.Medicamentos(a);
      if (!ComCarregamentoDeProdutos) {
        // Only the beginning of the code counts, so "00A" followed by further text passes too. Any
        // other code ends the operation before the receipt is sent and becomes the error message
        // itself.
        if (!codigo.startsWith(QLatin1String("00A")) && !codigo.startsWith(QLatin1String("01A"))) {
          RetornoSolicitacao.MensagemErro = codigo;
          return false;
        }
        RetornoSolicitacao.Resposta = codigo + QStringLiteral(" - ") + r.Texto(a, "descMensagemErro");
        RetornoSolicitacao.noPessoa = r.Texto(a, "noPessoa");
        DadosSolicitacao.RetornoStatus = r.Texto(a, "statusConfirmacao");
        DadosSolicitacao.RetornoMensagem = r.Texto(a, "descMensagemErro");
        // From here the receipt quotes the numbers as the service returned them, in place of those
        // sent.
        nuAutorizacao = r.Texto(a, "nuAutorizacao");
        nuCupom = r.Texto(a, "nuCupomFiscal");
      } else {
        // The answer's medicines are replaced by the requested ones: the quantity asked is also
        // entered as the one granted, and the sale price is the sum of both shares, so 7.50 from
        // the ministry and 2.50 from the patient give 10.00.
        medicamentos.clear();
        for (const auto& m : MedicamentoSolicitado) {
          TMedicamentoDTO d;
          d.coCodigoBarra = m.coCodigoBarra;
          d.dsUnidApresentacao = m.dsUnidApresentacao;
          d.qtSolicitada = d.qtAutorizada = m.qtSolicitada;
          d.qtPrescrita = m.qtPrescrita;
          d.vlPrecoSubsidiadoMS = m.vlPrecoSubsidiadoMS;
          d.vlPrecoSubsidiadoPaciente = m.vlPrecoSubsidiadoPaciente;
          d.vlPrecoVenda = m.vlPrecoSubsidiadoMS + m.vlPrecoSubsidiadoPaciente;
          medicamentos.push_back(d);
        }
      }
    }
    if (!ConfirmarTerceiraFase) return true;

    const QString op2 = QStringLiteral("confirmarRecebimento");
    TMensagem rec(Servico.Namespace, op2);
    auto* r0 = rec.Parte(QStringLiteral("in0"), QStringLiteral("RecebimentoDTO"));
    rec.Medicamentos(r0, medicamentos);
    TMensagem::Texto(r0, QStringLiteral("nuAutorizacao"), nuAutorizacao);
    TMensagem::Texto(r0, QStringLiteral("nuCupomFiscal"), nuCupom);
    rec.Usuario(Identificacao);
    QByteArray corpo2;
    try {
      corpo2 = Chama(*this, op2, rec.Bytes(), true);
    } catch (const EChamadaFP&) {
      RetornoSolicitacao.MensagemErro = QString::fromUtf8(kServicoParado);
      return false;
    }
    // The receipt's codes are stored and not judged: true means that the service answered, and the
    // caller reads the outcome from ConfirmacaoRecebimento.
    TResposta r(corpo2, op2);
    auto* a = r.Retorno();
    TConfirmacaoRecebimento c;
    c.arrMedicamentoDTO = r.Medicamentos(a);
    c.codigoRetorno = r.Texto(a, "codigoRetorno");
    c.cupomVinculado = r.Texto(a, "cupomVinculado");
    c.mensagemRetorno = r.Texto(a, "mensagemRetorno");
    c.nuAutorizacao = r.Texto(a, "nuAutorizacao");
    c.statusRecebimento = r.Texto(a, "statusRecebimento");
    RetornoSolicitacao.ConfirmacaoRecebimento = c;
    return true;
  } catch (const std::exception& e) {
    RetornoSolicitacao.MensagemErro = bv::ExceptionMessage(e);
    bv::LogErro(QStringLiteral("TPBMFPopular.ExecutaEfetivacao"), RetornoSolicitacao.MensagemErro);
    return false;
  }
}

// True means that an answer was read, not that the reversal was granted; the caller has to look at
// RetornoStatus for that. Of the requested items only the bar code and the quantity returned are
// filled in.
bool TPBMFPopular::ExecutarEstorno(const QString& nuAutorizacao)
{
  const QString op = QStringLiteral("executarEstorno");
  TMensagem msg(Servico.Namespace, op);
  auto* in0 = msg.Parte(QStringLiteral("in0"), QStringLiteral("EstornoDTO"));
  std::vector<TMedicamentoDTO> lista;
  for (const auto& m : MedicamentoSolicitado) {
    TMedicamentoDTO d;
    d.coCodigoBarra = m.coCodigoBarra;
    d.qtDevolvida = m.qtDevolvida;
    lista.push_back(d);
  }
  msg.Medicamentos(in0, lista);
  TMensagem::Texto(in0, QStringLiteral("nuAutorizacao"), nuAutorizacao);
  TMensagem::Texto(in0, QStringLiteral("nuCnpj"), Identificacao.LojaCnpj);
  msg.Usuario(Identificacao);
  QByteArray corpo;
  try {
    corpo = Chama(*this, op, msg.Bytes(), true);
  } catch (const EChamadaFP&) {
    RetornoSolicitacao.Resposta = QString::fromUtf8(kServicoParado);
    // The status is emptied so that a caller comparing it does not take the result of an earlier
    // operation for this one.
    DadosSolicitacao.RetornoStatus.clear();
    DadosSolicitacao.RetornoMensagem.clear();
    MedicamentoAutorizado.clear();
    return false;
  }
  TResposta r(corpo, op);
  auto* a = r.Retorno();
  MedicamentoAutorizado.clear();
  const QString nuEstorno = r.Texto(a, "nuEstorno");
  for (const auto& m : r.Medicamentos(a)) {
    TMedicamentoAut i;
    // The service gives one reversal number for the whole request; it is repeated on each
    // medicine.
    i.CodConfirmacao = nuEstorno;
    i.coCodigoBarra = m.coCodigoBarra;
    i.qtEstornada = m.qtEstornada;
    i.qtDevolvida = m.qtDevolvida;
    i.inAutorizacaoEstorno = m.inAutorizacaoEstorno;
    i.MensagemRetorno = m.statusTransacao;
    MedicamentoAutorizado.push_back(i);
  }
  const QString situacao = r.Texto(a, "inSituacaoEstorno");
  const QString mensagem = r.Texto(a, "descMensagemErro");
  RetornoSolicitacao.Resposta = situacao + QStringLiteral(" - ") + mensagem;
  DadosSolicitacao.RetornoStatus = situacao;
  DadosSolicitacao.RetornoMensagem = mensagem;
  return true;
}

// Asks for the shop's authorisations of the current day, which is both the start and the end of
// the period. Itens may be null when only the message is wanted. A failed call leaves as
// EChamadaFP, so the caller must catch it.
QString TPBMFPopular::ExecutaPesquisa(std::vector<TItemPesquisa>* Itens)
{
  const QString op = QStringLiteral("pesquisarAutorizacoes");
  TMensagem msg(Servico.Namespace, op);
  auto* in0 = msg.Parte(QStringLiteral("in0"), QStringLiteral("PesquisaDTO"));
  const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
  TMensagem::Data(in0, QStringLiteral("dataFim"), hoje);
  TMensagem::Data(in0, QStringLiteral("dataInicio"), hoje);
  TMensagem::Texto(in0, QStringLiteral("nuCnpj"), Identificacao.LojaCnpj);
  TMensagem::Texto(in0, QStringLiteral("nuCnpjMatriz"), Identificacao.LojaCnpj);
  TMensagem::Inteiro(in0, QStringLiteral("numeroPagina"), 1);
  TMensagem::Texto(in0, QStringLiteral("statusTransacao"), QStringLiteral("00RV"));
  msg.Usuario(Identificacao);
  // One attempt, without a pause: ExecutaEfetivacao comes here after its own attempts are used up,
  // and a second round would double the wait at the till.
  const QByteArray corpo = Chama(*this, op, msg.Bytes(), false);
  TResposta r(corpo, op);
  auto* a = r.Retorno();
  if (Itens) {
    // The values below are matched to TItemPesquisa by position and are all texts, so a swapped
    // pair would still compile; nuAutorizacao and nuCupomFiscal are the ones ExecutaEfetivacao
    // compares.
    Itens->clear();
    for (auto* i : r.Itens(a, "arrItemPesquisaDTO"))
      Itens->push_back({r.Texto(i, "coSolicitacaoFarmacia"), r.Texto(i, "nuAutorizacao"), r.Texto(i, "nuCpf"),
                        r.Texto(i, "nuCrm"), r.Texto(i, "nuCupomFiscal"), r.Texto(i, "sgUfCrm")});
  }
  return r.Texto(a, "mensagemRetorno");
}

} // namespace bv::farmacia
