/*
 * Plays a SOAP 1.1 authorisation service whose state lasts from call to call. Trata first checks
 * the request down to element order and xsi:type; a broken rule throws Recusa and becomes a SOAP
 * fault noted in rejeicoes. A valid call is recorded in chamadas, then answered according to the
 * mode set with Define. A request creates an authorisation, and confirmation, receipt, reversal
 * and search look it up in autorizacoes_, so a test has to call them in that order. The mutex m_
 * guards the modes and the authorisations.
 */
#include "support/fakes/bvFakeFarmaciaPopular.h"

#include <QDateTime>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace bvtest::fakes {

namespace {

const char* kEnv = "http://schemas.xmlsoap.org/soap/envelope/";
const char* kEnc = "http://schemas.xmlsoap.org/soap/encoding/";
const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";

// Thrown for a request that breaks the protocol and caught inside Trata. It is unrelated to
// Modo::Recusa, where a valid request gets a negative business answer.
struct Recusa : std::runtime_error {
  using std::runtime_error::runtime_error;
};

QString Nome(const xmlNode* n)
{
  return QString::fromUtf8(reinterpret_cast<const char*>(n->name));
}

// The string from xmlNodeGetContent is a copy owned by the caller, so it is released once
// converted.
QString Texto(xmlNode* n)
{
  xmlChar* c = xmlNodeGetContent(n);
  const QString t = QString::fromUtf8(reinterpret_cast<const char*>(c));
  xmlFree(c);
  return t;
}

// Gives the child elements in document order. White space between them and comments are passed
// over, but other text throws, so this is for elements that hold elements, not values.
std::vector<xmlNode*> Filhos(xmlNode* n)
{
  std::vector<xmlNode*> r;
  for (xmlNode* c = n->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) r.push_back(c);
    else if (c->type == XML_TEXT_NODE && !Texto(c).trimmed().isEmpty())
      throw Recusa("texto solto em " + Nome(n).toStdString());
  }
  return r;
}

// The element's xsi:type as "{namespace}Type".
QString Tipo(xmlNode* n)
{
  // Resolves the prefix where the element stands, so the sender may choose its own: "a:X" with a
  // bound to "urn:s" gives "{urn:s}X". A type without a prefix takes the default namespace. An
  // undeclared prefix gives "{}X", which matches no expected type, and a missing attribute gives
  // an empty string.
  xmlChar* t = xmlGetNsProp(n, BAD_CAST "type", BAD_CAST kXsi);
  if (!t) return {};
  const QString v = QString::fromUtf8(reinterpret_cast<const char*>(t));
  xmlFree(t);
  const int dp = v.indexOf(u':');
  const QByteArray prefixo = dp < 0 ? QByteArray() : v.left(dp).toUtf8();
  xmlNs* ns = xmlSearchNs(n->doc, n, prefixo.isEmpty() ? nullptr : BAD_CAST prefixo.constData());
  const QString uri = ns ? QString::fromUtf8(reinterpret_cast<const char*>(ns->href)) : QString();
  return u'{' + uri + u'}' + (dp < 0 ? v : v.mid(dp + 1));
}

// The order is part of the contract: requests are compared with it position by position and
// replies are written in it.
const QStringList kMedicamento = {
    "coCodigoBarra", "dsUnidApresentacao", "inAutorizacaoEstorno", "inAutorizacaoMedicamento", "qtAutorizada",
    "qtDevolvida", "qtEstornada", "qtPrescrita", "qtSolicitada", "statusTransacao", "vlPrecoSubsidiadoMS",
    "vlPrecoSubsidiadoPaciente", "vlPrecoSubsidiadoPacientePosEstorno", "vlPrecoVenda", "vlrSubsidiadoMSPosEstorno",
    "vlrTotalVendaPosEstorno"};

// An operation's element name, the type its in0 must declare and the exact order of in0's
// elements.
struct Operacao {
  const char* Nome;
  const char* Tipo;
  QStringList Elementos;
};
const Operacao kOperacoes[] = {
    {"executarSolicitacao", "SolicitacaoDTO",
     {"arrMedicamentoDTO", "coSolicitacaoFarmacia", "dnaEstacao", "dtEmissaoReceita", "nuCnpj", "nuCpf", "nuCrm",
      "sgUfCrm"}},
    {"confirmarAutorizacao", "ConfirmacaoDTO", {"coSolicitacaoFarmacia", "descMensagem", "nuAutorizacao", "nuCupomFiscal"}},
    {"confirmarRecebimento", "RecebimentoDTO", {"arrMedicamentoDTO", "nuAutorizacao", "nuCupomFiscal"}},
    {"pesquisarAutorizacoes", "PesquisaDTO",
     {"dataFim", "dataInicio", "nuCnpj", "nuCnpjMatriz", "numeroPagina", "statusTransacao"}},
    {"executarEstorno", "EstornoDTO", {"arrMedicamentoDTO", "nuAutorizacao", "nuCnpj"}},
};

// Derives the required schema type from the field's name: "qtSolicitada" is listed as a double,
// "dtEmissaoReceita" and "dataFim" must be dateTime by their beginnings, and "dnaEstacao" falls
// through to string. A new numeric field has to be added to the list or it will be demanded as a
// string.
bool TipoSimples(const QString& campo, const QString& tipo)
{
  static const QStringList doubles = {"qtAutorizada", "qtDevolvida", "qtEstornada", "qtPrescrita", "qtSolicitada",
                                      "vlPrecoSubsidiadoMS", "vlPrecoSubsidiadoPaciente",
                                      "vlPrecoSubsidiadoPacientePosEstorno", "vlPrecoVenda",
                                      "vlrSubsidiadoMSPosEstorno", "vlrTotalVendaPosEstorno"};
  const QString xsd = QStringLiteral("{http://www.w3.org/2001/XMLSchema}");
  if (doubles.contains(campo)) return tipo == xsd + "double";
  if (campo.startsWith(QLatin1String("dt")) || campo.startsWith(QLatin1String("data"))) return tipo == xsd + "dateTime";
  if (campo == u"numeroPagina") return tipo == xsd + "int";
  return tipo == xsd + "string";
}

// The HTML escapes for <, >, & and the double quote are also valid in XML, so texts set by a test
// cannot break the reply.
QString Escapa(const QString& s)
{
  return s.toHtmlEscaped();
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written "0.3", and 2.0 becomes
// "2".
QString Numero(double v)
{
  return QString::number(v, 'g', 15);
}

// Writes the array with its size in arrayType, which is "[0]" for an empty list. All fields are
// written even when the map lacks them: TipoSimples, asked about double, decides between "0" and
// an empty text as the default.
QString Medicamentos(const QList<QMap<QString, QString>>& lista)
{
  QString r = QStringLiteral("<arrMedicamentoDTO xsi:type=\"ns:ArrayOfMedicamentoDTO\" "
                             "soapenc:arrayType=\"ns:MedicamentoDTO[%1]\">")
                  .arg(lista.size());
  for (const auto& m : lista) {
    r += QStringLiteral("<MedicamentoDTO xsi:type=\"ns:MedicamentoDTO\">");
    for (const QString& c : kMedicamento)
      r += u'<' + c + u'>' + Escapa(m.value(c, TipoSimples(c, "{http://www.w3.org/2001/XMLSchema}double") ? "0" : ""))
           + QStringLiteral("</") + c + u'>';
    r += QStringLiteral("</MedicamentoDTO>");
  }
  return r + QStringLiteral("</arrMedicamentoDTO>");
}

} // namespace

FakeFarmaciaPopular::FakeFarmaciaPopular(const CertificadosTeste& certificados) : https(certificados)
{
  https.RespondeCom([this](const RequisicaoHttp& r) { return Trata(r); });
}

// A mode stays in force for that operation until it is defined again; operations never defined run
// as Normal.
void FakeFarmaciaPopular::Define(const QString& operacao, Modo modo)
{
  std::lock_guard l(m_);
  modos_[operacao] = modo;
}

// Drops the authorisations only. The modes stay, and so does the counter, so later numbers do not
// repeat earlier ones.
void FakeFarmaciaPopular::Esquece()
{
  std::lock_guard l(m_);
  autorizacoes_.clear();
}

// Gives "authorisation/coupon" for those confirmed and not reversed since.
QStringList FakeFarmaciaPopular::Confirmadas() const
{
  std::lock_guard l(m_);
  QStringList r;
  for (auto i = autorizacoes_.begin(); i != autorizacoes_.end(); ++i)
    if (i->Confirmada && !i->Estornada) r << i.key() + u'/' + i->Cupom;
  return r;
}

// Works in three stages: validation inside the try block, the modes that need no state, then the
// operation itself under the lock.
RespostaHttp FakeFarmaciaPopular::Trata(const RequisicaoHttp& r)
{
  // Declares the prefixes that the reply fragments below use without declaring them, so a fragment
  // is valid XML only inside this envelope.
  auto envelope = [&](const QString& corpo, int status = 200) {
    RespostaHttp a;
    a.Status = status;
    a.TipoConteudo = "text/xml; charset=utf-8";
    a.Corpo = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope xmlns:soapenv=\"") +
               kEnv + QStringLiteral("\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"") + kXsi +
               QStringLiteral("\" xmlns:soapenc=\"") + kEnc + QStringLiteral("\" xmlns:ns=\"") + Namespace +
               QStringLiteral("\"><soapenv:Body>") + corpo + QStringLiteral("</soapenv:Body></soapenv:Envelope>"))
                  .toUtf8();
    return a;
  };
  // A SOAP 1.1 fault travels with HTTP status 500.
  auto falha = [&](const QString& motivo) {
    return envelope(QStringLiteral("<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>") +
                        Escapa(motivo) + QStringLiteral("</faultstring></soapenv:Fault>"),
                    500);
  };

  Chamada ch;
  // Declared outside the try block so that the handler can free the tree when a check throws
  // halfway.
  xmlDoc* doc = nullptr;
  try {
    if (r.Metodo != "POST") throw Recusa("método " + r.Metodo.toStdString());
    if (r.Caminho != "/farmaciapopular-autorizador/services/ServicoSolicitacaoWS")
      throw Recusa("caminho " + r.Caminho.toStdString());
    // Lower case without blanks, so "text/xml; charset=UTF-8" and "text/xml;charset=utf-8" both
    // pass.
    const QByteArray tipo = r.Cabecalho("Content-Type").toLower().replace(" ", "");
    if (tipo != "text/xml;charset=utf-8") throw Recusa("Content-Type " + tipo.toStdString());
    // The header must be there, but with no value or just a pair of quotes. If it is repeated, the
    // last one decides.
    bool temAcao = false;
    for (const auto& c : r.Cabecalhos)
      if (c.first.toLower() == "soapaction") temAcao = c.second == "\"\"" || c.second.isEmpty();
    if (!temAcao) throw Recusa("SOAPAction ausente ou não vazio");
    // NONET keeps the parser off the network, and the other two options stop it from printing
    // errors, which are reported through the null result.
    doc = xmlReadMemory(r.Corpo.constData(), int(r.Corpo.size()), "req.xml", "UTF-8",
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) throw Recusa("XML malformado");
    xmlNode* env = xmlDocGetRootElement(doc);
    auto ns = [](xmlNode* n) { return n->ns ? QString::fromUtf8(reinterpret_cast<const char*>(n->ns->href)) : QString(); };
    if (Nome(env) != u"Envelope" || ns(env) != QLatin1String(kEnv)) throw Recusa("envelope SOAP 1.1");
    const auto partes = Filhos(env);
    // Exactly one child is accepted, so an envelope with a SOAP Header is refused.
    if (partes.size() != 1 || Nome(partes[0]) != u"Body" || ns(partes[0]) != QLatin1String(kEnv))
      throw Recusa("corpo SOAP");
    const auto ops = Filhos(partes[0]);
    if (ops.size() != 1 || ns(ops[0]) != Namespace) throw Recusa("operação fora do namespace do serviço");
    xmlNode* op = ops[0];
    ch.Operacao = Nome(op);
    const Operacao* def = nullptr;
    for (const auto& o : kOperacoes)
      if (ch.Operacao == QLatin1String(o.Nome)) def = &o;
    if (!def) throw Recusa("operação desconhecida " + ch.Operacao.toStdString());
    // The attribute counts only in the envelope's namespace. It is compared before the copy is
    // freed, and only then may the check throw, so nothing leaks.
    xmlChar* estilo = xmlGetNsProp(op, BAD_CAST "encodingStyle", BAD_CAST kEnv);
    const bool codificado = estilo && QString::fromUtf8(reinterpret_cast<char*>(estilo)) == QLatin1String(kEnc);
    if (estilo) xmlFree(estilo);
    if (!codificado) throw Recusa("encodingStyle");
    const auto in = Filhos(op);
    // In this RPC style the parts carry no namespace, unlike the operation around them.
    if (in.size() != 2 || Nome(in[0]) != u"in0" || Nome(in[1]) != u"in1" || in[0]->ns || in[1]->ns)
      throw Recusa("partes in0 e in1");
    if (Tipo(in[0]) != u'{' + Namespace + u'}' + QLatin1String(def->Tipo)) throw Recusa("tipo de in0");
    if (Tipo(in[1]) != u'{' + Namespace + QStringLiteral("}UsuarioFarmaciaDTO")) throw Recusa("tipo de in1");

    // Checks one part against its list of names and stores its values. meds may be null for in1
    // because its list has no medicine array, the only place where the pointer is used.
    auto simples = [&](xmlNode* parte, const QStringList& nomes, QMap<QString, QString>& campos,
                       QList<QMap<QString, QString>>* meds) {
      const auto els = Filhos(parte);
      if (int(els.size()) != nomes.size()) throw Recusa("elementos de " + Nome(parte).toStdString());
      for (size_t i = 0; i < els.size(); ++i) {
        const QString n = Nome(els[i]);
        // Position matters as well as presence: the right elements in another order are refused,
        // and so are elements with a namespace.
        if (n != nomes[int(i)] || els[i]->ns) throw Recusa("ordem de " + Nome(parte).toStdString() + ": " + n.toStdString());
        if (n == u"arrMedicamentoDTO") {
          if (Tipo(els[i]) != u'{' + Namespace + QStringLiteral("}ArrayOfMedicamentoDTO")) throw Recusa("tipo do array");
          for (xmlNode* m : Filhos(els[i])) {
            if (Tipo(m) != u'{' + Namespace + QStringLiteral("}MedicamentoDTO")) throw Recusa("tipo do medicamento");
            QMap<QString, QString> mc;
            const auto mels = Filhos(m);
            if (int(mels.size()) != kMedicamento.size()) throw Recusa("elementos do medicamento");
            for (size_t j = 0; j < mels.size(); ++j) {
              if (Nome(mels[j]) != kMedicamento[int(j)]) throw Recusa("ordem do medicamento");
              if (!TipoSimples(kMedicamento[int(j)], Tipo(mels[j]))) throw Recusa("tipo de " + kMedicamento[int(j)].toStdString());
              mc[kMedicamento[int(j)]] = Texto(mels[j]);
            }
            // Reached only when the medicine has the full set of fields in order, so later code
            // finds each of them in the map.
            meds->push_back(mc);
          }
          continue;
        }
        const QString t = Tipo(els[i]);
        // A "dt" element without a type is taken as a nil date and stored as a null string. A
        // "data" field gets no such exception and must be typed.
        if (t.isEmpty() && n.startsWith(QLatin1String("dt"))) {
          campos[n] = QString(); // nil date
          continue;
        }
        if (!TipoSimples(n, t)) throw Recusa("tipo de " + n.toStdString());
        const QString v = Texto(els[i]);
        if (t.endsWith(QLatin1String("}double"))) {
          bool ok = false;
          v.toDouble(&ok);
          if (!ok) throw Recusa("número " + n.toStdString());
        }
        // Takes seconds but no fraction or zone: a time ending in "10:00:00" passes, "10:00:00Z"
        // does not.
        if (t.endsWith(QLatin1String("}dateTime")) &&
            !QDateTime::fromString(v, QStringLiteral("yyyy-MM-ddTHH:mm:ss")).isValid())
          throw Recusa("data " + n.toStdString());
        campos[n] = v;
      }
    };
    simples(in[0], def->Elementos, ch.Campos, &ch.Medicamentos);
    // Kept local: only the seller's user name is copied to the recorded call, not the passwords.
    QMap<QString, QString> usuario;
    simples(in[1], {"senhaFarmacia", "senhaVendedor", "usuarioFarmacia", "usuarioVendedor"}, usuario, nullptr);
    if (usuario["usuarioFarmacia"] != LojaLogin || usuario["senhaFarmacia"] != LojaSenha)
      throw Recusa("login da farmácia");
    if (!Vendedores.contains(usuario["usuarioVendedor"]) ||
        Vendedores[usuario["usuarioVendedor"]] != usuario["senhaVendedor"])
      throw Recusa("login do vendedor");
    ch.UsuarioVendedor = usuario["usuarioVendedor"];
    // Checked only where the operation has the field; confirmarAutorizacao and
    // confirmarRecebimento carry neither.
    for (const char* c : {"nuCnpj", "nuCnpjMatriz"})
      if (ch.Campos.contains(c) && ch.Campos[c] != Cnpj) throw Recusa("CNPJ");
  } catch (const Recusa& e) {
    // The tree is null when a check failed before parsing. A refused request appears in rejeicoes
    // and not in chamadas.
    if (doc) xmlFreeDoc(doc);
    rejeicoes.Add(QString::fromStdString(e.what()));
    return falha(QString::fromStdString(e.what()));
  }
  xmlFreeDoc(doc);
  // Recorded before the mode is looked at, so calls that are answered with a simulated fault or an
  // empty body are listed too.
  chamadas.Add(ch);

  // Copied under a short lock, so one mode holds for the whole call even if the test calls Define
  // meanwhile.
  Modo modo;
  {
    std::lock_guard l(m_);
    modo = modos_.value(ch.Operacao, Modo::Normal);
  }
  if (modo == Modo::Falha) return falha(QStringLiteral("Erro interno do autorizador"));
  if (modo == Modo::Vazio) return envelope(QString());

  const QString op = ch.Operacao;
  // Through a const map the brackets return an empty string for a missing field and insert
  // nothing.
  const auto& c = ch.Campos;
  QString retorno;
  // Held until the reply text is built, because the iterators below point into autorizacoes_ and
  // other threads may call Esquece or Confirmadas.
  std::unique_lock l(m_);
  if (op == u"executarSolicitacao") {
    QString codigo = QStringLiteral("00S"), mensagem = QStringLiteral("Solicitação autorizada");
    QString nu, solicitacao = c["coSolicitacaoFarmacia"];
    QList<QMap<QString, QString>> meds;
    int autorizados = 0;
    bool parcial = false;
    // The station comes first: a wrong one gives 14N even in the Recusa mode.
    if (c["dnaEstacao"] != DnaEsperado) {
      codigo = QStringLiteral("14N");
      mensagem = QStringLiteral("DNA da estação inválido");
    } else if (modo == Modo::Recusa) {
      codigo = QStringLiteral("12N");
      mensagem = QStringLiteral("CPF sem direito ao benefício");
    } else {
      // Works on a copy, so the recorded call keeps the values as they were sent.
      for (auto m : ch.Medicamentos) {
        const QString cb = m["coCodigoBarra"];
        const double qt = m["qtSolicitada"].toDouble();
        // Having an entry in SubsidioMS is what makes a product part of the programme, whatever
        // its amount.
        if (!SubsidioMS.contains(cb)) {
          m["inAutorizacaoMedicamento"] = QStringLiteral("Medicamento não participa do programa");
          m["statusTransacao"] = QStringLiteral("NAO AUTORIZADO");
        } else {
          const bool metade = Parcial.contains(cb);
          parcial = parcial || metade;
          // A quantity in Concedida wins over the halving: for 3 requested, Parcial alone gives
          // 1.5, and a Concedida of 2 gives 2.
          m["qtAutorizada"] = Numero(Concedida.contains(cb) ? Concedida[cb] : metade ? qt / 2 : qt);
          m["vlPrecoSubsidiadoMS"] = Numero(SubsidioMS[cb]);
          if (SubsidioPaciente.contains(cb)) m["vlPrecoSubsidiadoPaciente"] = Numero(SubsidioPaciente[cb]);
          m["inAutorizacaoMedicamento"] = metade ? QStringLiteral("Autorizado em parte") : QStringLiteral("Autorizado");
          m["statusTransacao"] = QStringLiteral("PRE-AUTORIZADO");
          ++autorizados;
        }
        // An omitted product is missing from the reply and the stored list but was already counted
        // as authorised, so the code does not reveal the omission.
        if (!Omitidos.contains(cb)) meds << m;
      }
      // Also the case for a request without medicines. No number is issued and nothing is stored.
      if (autorizados == 0) {
        codigo = QStringLiteral("13N");
        mensagem = QStringLiteral("Nenhum medicamento autorizado");
      } else {
        // Two of three authorised gives 01S, and so does a single product in Parcial. A smaller
        // quantity from Concedida does not by itself change the code.
        if (parcial || autorizados < ch.Medicamentos.size()) {
          codigo = QStringLiteral("01S");
          mensagem = QStringLiteral("Solicitação autorizada parcialmente");
        }
        // Twelve digits with leading zeros: when the counter reaches 42 the number is
        // "000000000042".
        nu = QString::number(++proxima_).rightJustified(12, u'0');
        // The replaced request code is also the one stored, so the confirmation has to send what
        // this reply said.
        if (!SolicitacaoRespondida.isEmpty()) solicitacao = SolicitacaoRespondida;
        // Stored before the extra products are appended, so those show up in this reply only and
        // not in the confirmation's.
        autorizacoes_[nu] = {solicitacao, QString(), false, false, meds, codigo == u"01S"};
        for (const QString& cb : Acrescidos)
          meds << QMap<QString, QString>{{"coCodigoBarra", cb}, {"qtSolicitada", "1"}, {"qtAutorizada", "1"},
                                         {"vlPrecoSubsidiadoMS", "9"}, {"inAutorizacaoMedicamento", "Autorizado"},
                                         {"statusTransacao", "PRE-AUTORIZADO"}};
      }
    }
    // arg() applies to the last literal only, so a percent sign inside the medicines is left
    // alone. Passing the texts in one call also keeps a "%2" within a value from being taken as a
    // placeholder. The patient's name is sent only with an authorisation.
    retorno = QStringLiteral("<ns:executarSolicitacaoResponse soapenv:encodingStyle=\"") + kEnc +
              QStringLiteral("\"><executarSolicitacaoReturn xsi:type=\"ns:AutorizacaoDTO\">") + Medicamentos(meds) +
              QStringLiteral("<coSolicitacaoFarmacia>%1</coSolicitacaoFarmacia><descMensagemErro>%2</descMensagemErro>"
                             "<inAutorizacaoSolicitacao>%3</inAutorizacaoSolicitacao><noPessoa>%4</noPessoa>"
                             "<nuAutorizacao>%5</nuAutorizacao></executarSolicitacaoReturn>"
                             "</ns:executarSolicitacaoResponse>")
                  .arg(Escapa(solicitacao), Escapa(mensagem), codigo,
                       Escapa(nu.isEmpty() ? QString() : NomePaciente), nu);
  } else if (op == u"confirmarAutorizacao") {
    QString codigo = QStringLiteral("00A"), mensagem = QStringLiteral("Autorização confirmada");
    QString cupom = c["nuCupomFiscal"];
    auto a = autorizacoes_.find(c["nuAutorizacao"]);
    QList<QMap<QString, QString>> meds;
    // Checked before the mode, so an unknown or reversed authorisation gives 20A even in Recusa.
    // One already confirmed is accepted again and takes the new coupon.
    if (a == autorizacoes_.end() || a->Solicitacao != c["coSolicitacaoFarmacia"] || a->Estornada) {
      codigo = QStringLiteral("20A");
      mensagem = QStringLiteral("Autorização inexistente");
    } else if (modo == Modo::Recusa) {
      codigo = QStringLiteral("99A");
      mensagem = QStringLiteral("Confirmação recusada");
    } else {
      // Changes only the code in the reply: the authorisation is confirmed whatever it says, while
      // statusConfirmacao is filled just for 00A and 01A.
      if (!CodigoConfirmacao.isEmpty()) codigo = CodigoConfirmacao;
      a->Confirmada = true;
      if (!CupomRespondido.isEmpty()) cupom = CupomRespondido;
      // Keeps the coupon as answered, so with CupomRespondido set the receipt must send that one
      // and not the coupon of the request.
      a->Cupom = cupom;
      meds = a->Medicamentos;
    }
    retorno = QStringLiteral("<ns:confirmarAutorizacaoResponse soapenv:encodingStyle=\"") + kEnc +
              QStringLiteral("\"><confirmarAutorizacaoReturn xsi:type=\"ns:ConfirmacaoAutorizacaoDTO\">") +
              Medicamentos(meds) +
              QStringLiteral("<coSolicitacaoFarmacia>%1</coSolicitacaoFarmacia><descMensagemErro>%2</descMensagemErro>"
                             "<inAutorizacaoSolicitacao>%3</inAutorizacaoSolicitacao><noPessoa>%4</noPessoa>"
                             "<nuAutorizacao>%5</nuAutorizacao><nuCupomFiscal>%6</nuCupomFiscal>"
                             "<statusConfirmacao>%7</statusConfirmacao></confirmarAutorizacaoReturn>"
                             "</ns:confirmarAutorizacaoResponse>")
                  .arg(Escapa(c["coSolicitacaoFarmacia"]), Escapa(mensagem), codigo, Escapa(NomePaciente),
                       Escapa(c["nuAutorizacao"]), Escapa(cupom),
                       codigo == u"00A" || codigo == u"01A" ? "CONFIRMADA" : "");
  } else if (op == u"confirmarRecebimento") {
    QString codigo = QStringLiteral("00R"), mensagem = QStringLiteral("Recebimento confirmado"), cupom;
    auto a = autorizacoes_.find(c["nuAutorizacao"]);
    // Needs a confirmation first, with the same coupon. This does not test for a reversal, so a
    // reversed authorisation still passes.
    if (a == autorizacoes_.end() || !a->Confirmada || a->Cupom != c["nuCupomFiscal"]) {
      codigo = QStringLiteral("21R");
      mensagem = QStringLiteral("Autorização não confirmada");
    } else if (modo == Modo::Recusa) {
      codigo = QStringLiteral("99R");
      mensagem = QStringLiteral("Recebimento recusado");
    } else {
      // The test's own code comes first, then 01R for an authorisation granted in part, otherwise
      // 00R. The status further down reads "RECEBIDO" for codes starting with 00 and for 01R.
      codigo = !CodigoRecebimento.isEmpty() ? CodigoRecebimento
               : a->Parcial                 ? QStringLiteral("01R")
                                            : codigo;
      cupom = CupomVinculado.arg(c["nuAutorizacao"]);
    }
    retorno = QStringLiteral("<ns:confirmarRecebimentoResponse soapenv:encodingStyle=\"") + kEnc +
              QStringLiteral("\"><confirmarRecebimentoReturn xsi:type=\"ns:ConfirmacaoRecebimentoDTO\">") +
              Medicamentos(ch.Medicamentos) +
              QStringLiteral("<codigoRetorno>%1</codigoRetorno><cupomVinculado>%2</cupomVinculado>"
                             "<mensagemRetorno>%3</mensagemRetorno><nuAutorizacao>%4</nuAutorizacao>"
                             "<statusRecebimento>%5</statusRecebimento></confirmarRecebimentoReturn>"
                             "</ns:confirmarRecebimentoResponse>")
                  .arg(codigo, Escapa(cupom), Escapa(mensagem), Escapa(c["nuAutorizacao"]),
                       codigo.startsWith(u"00") || codigo == u"01R" ? "RECEBIDO" : "");
  } else if (op == u"executarEstorno") {
    QString codigo = QStringLiteral("00E"), mensagem = QStringLiteral("Estorno realizado"), nuEstorno;
    QList<QMap<QString, QString>> meds;
    auto a = autorizacoes_.find(c["nuAutorizacao"]);
    // Unknown, unconfirmed and already reversed authorisations share one answer with the Recusa
    // mode, so a second reversal of the same number is refused.
    if (modo == Modo::Recusa || a == autorizacoes_.end() || !a->Confirmada || a->Estornada) {
      codigo = !CodigoEstornoRecusado.isEmpty() ? CodigoEstornoRecusado : QStringLiteral("29E");
      mensagem = !MensagemEstornoRecusado.isEmpty()
                     ? MensagemEstornoRecusado
                     : QStringLiteral(
                           "Estorno não autorizado. Número da Autorização inválido, inexistente ou não confirmada.");
    } else {
      // Marks the whole authorisation, even if the request returns only some of its products;
      // nothing more can be reversed from it.
      a->Estornada = true;
      nuEstorno = QStringLiteral("E") + c["nuAutorizacao"];
      for (auto m : ch.Medicamentos) {
        // No more is reversed than was authorised.
        double autorizada = m["qtDevolvida"].toDouble();
        // Looks the product up by bar code: 5 returned against 3 authorised reverses 3. A product
        // the authorisation does not list keeps the quantity sent.
        for (const auto& dado : a->Medicamentos)
          if (dado.value("coCodigoBarra") == m["coCodigoBarra"])
            autorizada = std::min(autorizada, dado.value("qtAutorizada").toDouble());
        m["qtEstornada"] = Numero(autorizada);
        m["inAutorizacaoEstorno"] = QStringLiteral("Estornado");
        m["statusTransacao"] = QStringLiteral("ESTORNADO");
        meds << m;
      }
    }
    retorno = QStringLiteral("<ns:executarEstornoResponse soapenv:encodingStyle=\"") + kEnc +
              QStringLiteral("\"><executarEstornoReturn xsi:type=\"ns:ConfirmacaoEstornoDTO\">") + Medicamentos(meds) +
              QStringLiteral("<descMensagemErro>%1</descMensagemErro><inSituacaoEstorno>%2</inSituacaoEstorno>"
                             "<nuEstorno>%3</nuEstorno></executarEstornoReturn></ns:executarEstornoResponse>")
                  .arg(Escapa(mensagem), codigo, nuEstorno);
  } else { // pesquisarAutorizacoes: the references to the items go through multiRef elements
    // Each result is an item that points to a multiRef element, and the two are collected apart
    // because the multiRefs go after the response element, as its siblings in the body.
    QString itens, refs;
    int n = 0;
    for (auto a = autorizacoes_.begin(); a != autorizacoes_.end(); ++a) {
      // Lists what is confirmed and not reversed. The dates, page and status of the request do not
      // narrow it, and the Recusa mode has no effect here.
      if (!a->Confirmada || a->Estornada) continue;
      ++n;
      // The number has to match the multiRef's id: the third result is "#id3" here and "id3"
      // there.
      itens += QStringLiteral("<item href=\"#id%1\"/>").arg(n);
      refs += QStringLiteral("<multiRef id=\"id%1\" soapenc:root=\"0\" xsi:type=\"ns:ItemPesquisaDTO\">").arg(n) +
              Medicamentos({}) +
              QStringLiteral("<coSolicitacaoFarmacia>%1</coSolicitacaoFarmacia><dtAutorizacao xsi:nil=\"true\"/>"
                             "<dtRecebimento xsi:nil=\"true\"/><dtSolicitacao xsi:nil=\"true\"/>"
                             "<nuAutorizacao>%2</nuAutorizacao><nuCpf/><nuCrm/><nuCupomFiscal>%3</nuCupomFiscal>"
                             "<sgUfCrm/></multiRef>")
                  .arg(Escapa(a->Solicitacao), a.key(), Escapa(a->Cupom));
    }
    retorno = QStringLiteral("<ns:pesquisarAutorizacoesResponse soapenv:encodingStyle=\"") + kEnc +
              QStringLiteral("\"><pesquisarAutorizacoesReturn xsi:type=\"ns:RetornoPesquisaDTO\">"
                             "<arrItemPesquisaDTO xsi:type=\"ns:ArrayOfItemPesquisaDTO\">") +
              itens +
              QStringLiteral("</arrItemPesquisaDTO><codigoRetorno>00</codigoRetorno>"
                             "<mensagemRetorno>%1 autorizações</mensagemRetorno></pesquisarAutorizacoesReturn>"
                             "</ns:pesquisarAutorizacoesResponse>")
                  .arg(n) +
              refs;
  }
  // The reply is plain text by now and no iterator is used any more, so the envelope is built
  // without the lock.
  l.unlock();
  RespostaHttp resposta = envelope(retorno);
  // Delay, Retida and Perdida touch only how the reply is delivered. The state was changed above,
  // so a confirmation whose reply is marked Perdida still counts as confirmed in later calls.
  if (modo == Modo::Demora) resposta.AtrasoMs = DemoraMs;
  resposta.Retida = modo == Modo::Retida;
  resposta.Perdida = modo == Modo::Perdida;
  return resposta;
}

} // namespace bvtest::fakes
