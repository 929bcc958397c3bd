#pragma once
// The base of every object the PIX API exchanges: a schema writes itself into a JSON object and reads
// itself from one under the API's member names; an array of schemas sits under its array name. Also the
// shared enumerations with their API texts, the API's problem answer, and the date and amount texts.
//
// A schema with an object name is written as a member object of its parent; an empty schema writes
// nothing. Copying a schema (Assign, operator=) copies its fields and keeps its own object name and
// IsBacen flag.
#include "pix/KitPIXJson.h"
#include "pix/KitPIXUtil.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

namespace kit::pix {

// An object name that a copy assignment leaves alone.
class TKitNomeFixo {
public:
  TKitNomeFixo() = default;
  TKitNomeFixo(QString n) : nome(std::move(n)) {}
  TKitNomeFixo(const TKitNomeFixo&) = default;
  TKitNomeFixo& operator=(const TKitNomeFixo&) { return *this; }
  QString nome;
};

// The IsBacen flag, which a copy assignment leaves alone as well.
struct TKitFlagBacen {
  TKitFlagBacen() = default;
  TKitFlagBacen(const TKitFlagBacen&) = default;
  TKitFlagBacen& operator=(const TKitFlagBacen&) { return *this; }
  bool valor = false;
};

class TKitPIXSchema {
public:
  explicit TKitPIXSchema(const QString& nomeObjeto = {}) : nome_(nomeObjeto) {}
  virtual ~TKitPIXSchema() = default;
  TKitPIXSchema(const TKitPIXSchema&) = default;
  TKitPIXSchema& operator=(const TKitPIXSchema&) = default;

  bool IsBacen() const { return bacen_.valor; }
  void SetIsBacen(bool v) { bacen_.valor = v; }
  const QString& NomeObjeto() const { return nome_.nome; }

  // The virtual operations in their slot order: the accessors of AsJSON, AssignSchema, DoWriteToJSon,
  // DoReadFromJSon, Clear and IsEmpty (the object name is given to the constructor).
  virtual QString AsJSON() const;
  // Clears, then reads the text; a text that is not a JSON object raises and leaves the schema cleared.
  virtual void SetAsJSON(const QString& json);
  virtual void AssignSchema(const TKitPIXSchema& origem);
  virtual void DoWriteToJSon(TKitJson& objeto) const;
  virtual void DoReadFromJSon(const TKitJson& objeto);
  virtual void Clear();
  virtual bool IsEmpty() const { return false; }

  void WriteToJSon(TKitJson& objeto) const;
  void ReadFromJSon(const TKitJson& objeto);

protected:
  [[noreturn]] void NaoImplementado(const char* operacao) const;
  // For array items: copies when the source is of the item's own class.
  template <class T>
  void AtribuiDoMesmoTipo(const TKitPIXSchema& origem)
  {
    if (auto* o = dynamic_cast<const T*>(&origem)) static_cast<T&>(*this) = *o;
  }

private:
  TKitNomeFixo nome_;
  TKitFlagBacen bacen_;
};

// The class name of an object, without namespaces, for messages.
QString NomeClasse(const void* objeto, const std::type_info& tipo);

class TKitPIXSchemaArray {
public:
  explicit TKitPIXSchemaArray(const QString& nomeArray) : nome_(nomeArray) {}
  virtual ~TKitPIXSchemaArray() = default;

  const QString& NomeArray() const { return nome_.nome; }
  int Count() const { return int(itens_.size()); }
  virtual void Clear() { itens_.clear(); }
  virtual TKitPIXSchema& NewSchema();
  virtual bool IsEmpty() const { return itens_.empty(); }
  virtual void Assign(const TKitPIXSchemaArray& origem);
  virtual void WriteToJSon(TKitJson& objeto) const;
  virtual void ReadFromJSon(const TKitJson& objeto);

  QString AsJSON() const;
  void SetAsJSON(const QString& json);

protected:
  TKitPIXSchemaArray(const TKitPIXSchemaArray& o) : nome_(o.nome_) {}
  TKitPIXSchemaArray& operator=(const TKitPIXSchemaArray&) { return *this; }
  // Called before Add appends an item; an array with a limit raises here.
  virtual void AntesDeAdicionar() {}
  void ChecaIndice(int i) const;
  TKitNomeFixo nome_;
  std::vector<std::unique_ptr<TKitPIXSchema>> itens_;
};

// An array of one item class (created with an empty object name).
template <class T>
class TKitPIXSchemaArrayDe : public TKitPIXSchemaArray {
public:
  explicit TKitPIXSchemaArrayDe(const QString& nomeArray) : TKitPIXSchemaArray(nomeArray) {}
  TKitPIXSchemaArrayDe(const TKitPIXSchemaArrayDe& o) : TKitPIXSchemaArray(o) { Copia(o); }
  TKitPIXSchemaArrayDe& operator=(const TKitPIXSchemaArrayDe& o)
  {
    if (this != &o) Copia(o);
    return *this;
  }

  T& Items(int i) const
  {
    ChecaIndice(i);
    return static_cast<T&>(*itens_[size_t(i)]);
  }
  void SetItems(int i, std::unique_ptr<T> item)
  {
    ChecaIndice(i);
    itens_[size_t(i)] = std::move(item);
  }
  int Add(std::unique_ptr<T> item)
  {
    AntesDeAdicionar();
    itens_.push_back(std::move(item));
    return Count() - 1;
  }
  // Unlike Add, no limit check: an array's limit holds for Add, New and reading.
  void Insert(int i, std::unique_ptr<T> item)
  {
    if (i < 0 || i > Count()) ChecaIndice(i);
    itens_.insert(itens_.begin() + i, std::move(item));
  }
  T& New()
  {
    auto item = std::make_unique<T>();
    T& r = *item;
    Add(std::move(item));
    return r;
  }
  TKitPIXSchema& NewSchema() override { return New(); }
  void Assign(const TKitPIXSchemaArray& origem) override
  {
    if (auto* o = dynamic_cast<const TKitPIXSchemaArrayDe*>(&origem))
      Copia(*o);
    else
      TKitPIXSchemaArray::Assign(origem);
  }

private:
  void Copia(const TKitPIXSchemaArrayDe& o)
  {
    itens_.clear();
    for (const auto& i : o.itens_) Add(std::make_unique<T>(static_cast<const T&>(*i)));
  }
};

// ---- enumerations (the first member of each means "not set")

enum class TKitPIXAPIVersion { verNenhuma, verPropria, ver200, ver210, ver211, ver212, ver220, ver221, ver222,
                               ver230, ver250, ver260, ver261, ver262 };
enum class TKitPIXStatusCobranca { stcNENHUM, stcATIVA, stcCONCLUIDA, stcREMOVIDA_PELO_USUARIO_RECEBEDOR,
                                   stcREMOVIDA_PELO_PSP };
enum class TKitPIXStatusDevolucao { stdNENHUM, stdEM_PROCESSAMENTO, stdDEVOLVIDO, stdNAO_REALIZADO };
enum class TKitPIXNaturezaDevolucao { ndNENHUMA, ndORIGINAL, ndRETIRADA };
enum class TKitPIXModalidadeAgente { maNENHUM, maAGTEC, maAGTOT, maAGPSS };
enum class TKitPIXTipoCobranca { tcoNenhuma, tcoCob, tcoCobV, tcoCobR };
enum class TKitPIXPeriodicidade { perNENHUM, perSEMANAL, perMENSAL, perTRIMESTRAL, perSEMESTRAL, perANUAL };
enum class TKitPIXStatusRecorrencia { strNENHUM, strCRIADA, strAPROVADA, strREJEITADA, strEXPIRADA, strCANCELADA };
enum class TKitPIXRetentativa { rttNENHUM, rttNAO_PERMITE, rttPERMITE_3R_7D };
enum class TKitPIXCodRejeicao { crjNENHUM, crjAP13, crjAP14 };
enum class TKitPIXCodCancelamento { cclNENHUM, cclACCL, cclCPCL, cclDCSD, cclERSL, cclFRUD, cclPCFD, cclSLCR,
                                    cclSLDB };
enum class TKitPIXTipoTentativaCobranca { ttcNENHUM, ttcAGND, ttcNTAG, ttcRIFL };
enum class TKitPIXSolicitante { sttNENHUM, sttPSP_PAGADOR, sttUSUARIO_PAGADOR, sttPSP_RECEBEDOR,
                                sttUSUARIO_RECEBEDOR };
enum class TKitPIXJornada { jorNENHUM, jorJORNADA_1, jorJORNADA_2, jorJORNADA_3, jorJORNADA_4,
                            jorAGUARDANDO_DEFINICAO };
enum class TKitPIXStatusSolicitacaoRecorrencia { ssrNENHUM, ssrCRIADA, ssrENVIADA, ssrRECEBIDA, ssrREJEITADA,
                                                 ssrACEITA, ssrEXPIRADA, ssrCANCELADA };
enum class TKitPIXStatusRegistroCobranca { srcNENHUM, srcCRIADA, srcATIVA, srcCONCLUIDA, srcEXPIRADA,
                                           srcREJEITADA, srcCANCELADA };
enum class TKitPIXTipoConta { ptcNENHUM, ptcCORRENTE, ptcPOUPANCA, ptcPAGAMENTO };
enum class TKitPIXStatusTentativaCobranca { steNENHUM, steSOLICITADA, steAGENDADA, stePAGA, steCANCELADA,
                                            steREJEITADA, steEXPIRADA };

// The API texts of members 1.. of an enumeration.
template <class E>
struct TKitTextosEnum;
#define KIT_PIX_TEXTOS(Tipo, ...)                                                                          \
  template <>                                                                                              \
  struct TKitTextosEnum<Tipo> {                                                                            \
    static const QStringList& Lista()                                                                      \
    {                                                                                                      \
      static const QStringList l{__VA_ARGS__};                                                             \
      return l;                                                                                            \
    }                                                                                                      \
  };
KIT_PIX_TEXTOS(TKitPIXStatusCobranca, "ATIVA", "CONCLUIDA", "REMOVIDA_PELO_USUARIO_RECEBEDOR", "REMOVIDA_PELO_PSP")
KIT_PIX_TEXTOS(TKitPIXStatusDevolucao, "EM_PROCESSAMENTO", "DEVOLVIDO", "NAO_REALIZADO")
KIT_PIX_TEXTOS(TKitPIXNaturezaDevolucao, "ORIGINAL", "RETIRADA")
KIT_PIX_TEXTOS(TKitPIXModalidadeAgente, "AGTEC", "AGTOT", "AGPSS")
KIT_PIX_TEXTOS(TKitPIXTipoCobranca, "cob", "cobv", "cobr")
KIT_PIX_TEXTOS(TKitPIXPeriodicidade, "SEMANAL", "MENSAL", "TRIMESTRAL", "SEMESTRAL", "ANUAL")
KIT_PIX_TEXTOS(TKitPIXStatusRecorrencia, "CRIADA", "APROVADA", "REJEITADA", "EXPIRADA", "CANCELADA")
KIT_PIX_TEXTOS(TKitPIXRetentativa, "NAO_PERMITE", "PERMITE_3R_7D")
KIT_PIX_TEXTOS(TKitPIXCodRejeicao, "AP13", "AP14")
KIT_PIX_TEXTOS(TKitPIXCodCancelamento, "ACCL", "CPCL", "DCSD", "ERSL", "FRUD", "PCFD", "SLCR", "SLDB")
KIT_PIX_TEXTOS(TKitPIXTipoTentativaCobranca, "AGND", "NTAG", "RIFL")
KIT_PIX_TEXTOS(TKitPIXSolicitante, "PSP_PAGADOR", "USUARIO_PAGADOR", "PSP_RECEBEDOR", "USUARIO_RECEBEDOR")
KIT_PIX_TEXTOS(TKitPIXJornada, "JORNADA_1", "JORNADA_2", "JORNADA_3", "JORNADA_4", "AGUARDANDO_DEFINICAO")
KIT_PIX_TEXTOS(TKitPIXStatusSolicitacaoRecorrencia, "CRIADA", "ENVIADA", "RECEBIDA", "REJEITADA", "ACEITA",
               "EXPIRADA", "CANCELADA")
KIT_PIX_TEXTOS(TKitPIXStatusRegistroCobranca, "CRIADA", "ATIVA", "CONCLUIDA", "EXPIRADA", "REJEITADA", "CANCELADA")
KIT_PIX_TEXTOS(TKitPIXTipoConta, "CORRENTE", "POUPANCA", "PAGAMENTO")
KIT_PIX_TEXTOS(TKitPIXStatusTentativaCobranca, "SOLICITADA", "AGENDADA", "PAGA", "CANCELADA", "REJEITADA",
               "EXPIRADA")
#undef KIT_PIX_TEXTOS

// The member's API text; empty for the first member and for values outside the table.
template <class E>
QString PIXEnumToString(E e)
{
  const int i = int(e);
  const QStringList& l = TKitTextosEnum<E>::Lista();
  return i >= 1 && i <= l.size() ? l[i - 1] : QString();
}
// The member whose text equals the trimmed text without regard to case; the first member else.
template <class E>
E StringToPIXEnum(const QString& texto)
{
  // The members' texts in upper case, made once.
  static const QStringList maiusculas = [] {
    QStringList r;
    for (const QString& s : TKitTextosEnum<E>::Lista()) r.append(s.toUpper());
    return r;
  }();
  const qsizetype i = maiusculas.indexOf(texto.trimmed().toUpper());
  return i < 0 ? E(0) : E(i + 1);
}

inline QString PIXStatusCobrancaToString(TKitPIXStatusCobranca e) { return PIXEnumToString(e); }
inline TKitPIXStatusCobranca StringToPIXStatusCobranca(const QString& s) { return StringToPIXEnum<TKitPIXStatusCobranca>(s); }
inline QString PIXStatusDevolucaoToString(TKitPIXStatusDevolucao e) { return PIXEnumToString(e); }
inline TKitPIXStatusDevolucao StringToPIXStatusDevolucao(const QString& s) { return StringToPIXEnum<TKitPIXStatusDevolucao>(s); }
inline QString PIXNaturezaDevolucaoToString(TKitPIXNaturezaDevolucao e) { return PIXEnumToString(e); }
inline TKitPIXNaturezaDevolucao StringToPIXNaturezaDevolucao(const QString& s) { return StringToPIXEnum<TKitPIXNaturezaDevolucao>(s); }
inline QString PIXModalidadeAgenteToString(TKitPIXModalidadeAgente e) { return PIXEnumToString(e); }
inline TKitPIXModalidadeAgente StringToPIXModalidadeAgente(const QString& s) { return StringToPIXEnum<TKitPIXModalidadeAgente>(s); }
inline QString PIXTipoCobrancaToString(TKitPIXTipoCobranca e) { return PIXEnumToString(e); }
inline TKitPIXTipoCobranca StringToPIXTipoCobranca(const QString& s) { return StringToPIXEnum<TKitPIXTipoCobranca>(s); }
inline QString PIXPeriodicidadeToString(TKitPIXPeriodicidade e) { return PIXEnumToString(e); }
inline TKitPIXPeriodicidade StringToPIXPeriodicidade(const QString& s) { return StringToPIXEnum<TKitPIXPeriodicidade>(s); }
inline QString PIXStatusRecorrenciaToString(TKitPIXStatusRecorrencia e) { return PIXEnumToString(e); }
inline TKitPIXStatusRecorrencia StringToPIXStatusRecorrencia(const QString& s) { return StringToPIXEnum<TKitPIXStatusRecorrencia>(s); }
inline QString PIXRetentativaToString(TKitPIXRetentativa e) { return PIXEnumToString(e); }
inline TKitPIXRetentativa StringToPIXRetentativa(const QString& s) { return StringToPIXEnum<TKitPIXRetentativa>(s); }
inline QString PIXCodRejeicaoToString(TKitPIXCodRejeicao e) { return PIXEnumToString(e); }
inline TKitPIXCodRejeicao StringToPIXCodRejeicao(const QString& s) { return StringToPIXEnum<TKitPIXCodRejeicao>(s); }
inline QString PIXCodCancelamentoToString(TKitPIXCodCancelamento e) { return PIXEnumToString(e); }
inline TKitPIXCodCancelamento StringToPIXCodCancelamento(const QString& s) { return StringToPIXEnum<TKitPIXCodCancelamento>(s); }
inline QString PIXTipoTentativaCobrancaToString(TKitPIXTipoTentativaCobranca e) { return PIXEnumToString(e); }
inline TKitPIXTipoTentativaCobranca StringToPIXTipoTentativaCobranca(const QString& s) { return StringToPIXEnum<TKitPIXTipoTentativaCobranca>(s); }
inline QString PIXSolicitanteToString(TKitPIXSolicitante e) { return PIXEnumToString(e); }
inline TKitPIXSolicitante StringToPIXSolicitante(const QString& s) { return StringToPIXEnum<TKitPIXSolicitante>(s); }
inline QString PIXJornadaToString(TKitPIXJornada e) { return PIXEnumToString(e); }
inline TKitPIXJornada StringToPIXJornada(const QString& s) { return StringToPIXEnum<TKitPIXJornada>(s); }
inline QString PIXStatusSolicitacaoRecorrenciaToString(TKitPIXStatusSolicitacaoRecorrencia e) { return PIXEnumToString(e); }
inline TKitPIXStatusSolicitacaoRecorrencia StringToPIXStatusSolicitacaoRecorrencia(const QString& s) { return StringToPIXEnum<TKitPIXStatusSolicitacaoRecorrencia>(s); }
inline QString PIXStatusRegistroCobrancaToString(TKitPIXStatusRegistroCobranca e) { return PIXEnumToString(e); }
inline TKitPIXStatusRegistroCobranca StringToPIXStatusRegistroCobranca(const QString& s) { return StringToPIXEnum<TKitPIXStatusRegistroCobranca>(s); }
inline QString PIXTipoContaToString(TKitPIXTipoConta e) { return PIXEnumToString(e); }
inline TKitPIXTipoConta StringToPIXTipoConta(const QString& s) { return StringToPIXEnum<TKitPIXTipoConta>(s); }
inline QString PIXStatusTentativaCobrancaToString(TKitPIXStatusTentativaCobranca e) { return PIXEnumToString(e); }
inline TKitPIXStatusTentativaCobranca StringToPIXStatusTentativaCobranca(const QString& s) { return StringToPIXEnum<TKitPIXStatusTentativaCobranca>(s); }

// ---- date texts
// A zoned date-time: the wall-clock value with milliseconds and the zone of its bias (minutes west of
// UTC: 180 gives "-03:00", 0 gives "Z"). A plain date-time: the same digits and a literal "Z", no
// conversion. A date: four-digit year, month and day.
QString PIXDataHoraZonada(TDateTime dt, int bias);
QString PIXDataHora(TDateTime dt);
QString PIXData(TDateTime dt);
// Reads the fixed positions of an ISO 8601 text (a date alone reads as midnight); a malformed date or
// time raises bv::EConvertError. The bias comes from the zone designator; a text without one takes the
// offset the machine's zone has at that time.
TDateTime PIXLeDataHora(const QString& texto, int* bias = nullptr);
// Minutes west of UTC of the machine's zone at a wall-clock time.
int PIXBiasLocal(TDateTime dt);

// ---- members (the JSON conventions of the schemas)
void EscreveTexto(TKitJson& o, const QString& nome, const QString& v, bool sempre = false);
void EscreveInteiro(TKitJson& o, const QString& nome, int64_t v, bool sempre = false);
void EscreveLogico(TKitJson& o, const QString& nome, bool v);
void EscreveValor(TKitJson& o, const QString& nome, Currency v, bool sempre = false);
void EscreveDataHoraZonada(TKitJson& o, const QString& nome, TDateTime dt, int bias, bool sempre = false);
void EscreveDataHora(TKitJson& o, const QString& nome, TDateTime dt, bool sempre = false);
void EscreveData(TKitJson& o, const QString& nome, TDateTime dt);
template <class E>
void EscreveEnum(TKitJson& o, const QString& nome, E e)
{
  EscreveTexto(o, nome, PIXEnumToString(e));
}
// An amount from a JSON number or numeric text; 0 when missing or unreadable.
Currency LeValor(const TKitJson& o, const QString& nome);
// Whether the member is a non-empty text, and then its value and bias.
bool LeDataHoraZonada(const TKitJson& o, const QString& nome, TDateTime& dt, int& bias);
TDateTime LeDataHoraSimples(const TKitJson& o, const QString& nome);
template <class E>
E LeEnum(const TKitJson& o, const QString& nome)
{
  return StringToPIXEnum<E>(o.Texto(nome));
}

// INI content (a text holding "[", "]" and "="), or else the name of an INI file (a missing one raises), as lines.
QStringList PIXLinhasIni(const QString& textoOuArquivo);

// ---- the problem answer

class TKitPIXViolacao : public TKitPIXSchema {
public:
  explicit TKitPIXViolacao(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  QString razao, propriedade, valor;
  void Clear() override;
  bool IsEmpty() const override;
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXViolacao>(o); }
  void Assign(const TKitPIXViolacao& o) { *this = o; }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

using TKitPIXViolacoes = TKitPIXSchemaArrayDe<TKitPIXViolacao>;

class TKitPIXProblema : public TKitPIXSchema {
public:
  explicit TKitPIXProblema(const QString& nomeObjeto = {});
  QString type_uri, title;
  int32_t status = 0;
  QString detail, correlationId;
  TKitPIXViolacoes violacoes{QStringLiteral("violacoes")};
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TKitPIXProblema& o) { *this = o; }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

} // namespace kit::pix
