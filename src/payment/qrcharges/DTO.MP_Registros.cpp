/*
 * Turns the Mercado Pago records into JSON text and back, and sorts an HTTP answer into listing or
 * error. The Parse methods share readers that find a member by name and fall back on the field's
 * current value, so parsing merges into the record; clear a reused record first if old values must
 * not survive. TMP_Retorno::New is the entry for answers: it reads a listing first and then, by
 * status, the error.
 */
#include "payment/qrcharges/DTO.MP_Registros.h"

#include "platform/rtl/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// An exact match wins over one that differs in case: with {"ID":1,"id":2}, asking for "id" gives
// 2. An absent member gives Undefined, which the readers tell apart from an explicit null.
QJsonValue Membro(const QJsonObject& o, const QString& nome)
{
  const auto it = o.constFind(nome);
  if (it != o.constEnd()) return *it;
  for (auto i = o.constBegin(); i != o.constEnd(); ++i)
    if (i.key().compare(nome, Qt::CaseInsensitive) == 0) return i.value();
  return QJsonValue::Undefined;
}

// Accepts numbers as well, so an identifier sent as 12345678 becomes "12345678"; 17 digits keep a
// double exact, at the price of 0.1 reading as "0.10000000000000001". Null empties the field,
// while an absent member, a boolean, an array or an object keeps atual.
QString Texto(const QJsonObject& o, const QString& nome, const QString& atual)
{
  const QJsonValue v = Membro(o, nome);
  if (v.isString()) return v.toString();
  if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
  if (v.isNull()) return {};
  return atual;
}

// Fractions are cut off, so 12.9 gives 12, and the text "12" gives 12. Text such as "12.5" isn't
// an integer and keeps atual, as does null, unlike in Texto.
int32_t Inteiro(const QJsonObject& o, const QString& nome, int32_t atual)
{
  const QJsonValue v = Membro(o, nome);
  if (v.isDouble()) return int32_t(v.toDouble());
  if (v.isString()) {
    bool ok = false;
    const int32_t n = v.toString().toInt(&ok);
    return ok ? n : atual;
  }
  return atual;
}

// False for broken JSON and for a top level that isn't an object, such as an array; o is then left
// untouched.
bool Objeto(const QString& json, QJsonObject& o)
{
  QJsonParseError erro{};
  const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &erro);
  if (erro.error != QJsonParseError::NoError || !d.isObject()) return false;
  o = d.object();
  return true;
}

QString Compacto(const QJsonObject& o)
{
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The JSON text of any value (an array, an object or a plain value).
QString TextoJson(const QJsonValue& v)
{
  // QJsonDocument holds only an array or an object at the top, so the value is wrapped in an array
  // and the brackets are cut off again: 5 becomes "[5]" and then "5".
  const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(a.mid(1, a.size() - 2));
}

} // namespace

QString TMP_Loja::ToJSON() const
{
  return Compacto({{"ID", ID}, {"Name", Name}, {"Date_Creation", Date_Creation}, {"External_Id", External_Id}});
}

void TMP_Loja::Parse(const QString& Json)
{
  QJsonObject o;
  if (!Objeto(Json, o)) return;
  ID = Texto(o, QStringLiteral("ID"), ID);
  Name = Texto(o, QStringLiteral("Name"), Name);
  Date_Creation = Texto(o, QStringLiteral("Date_Creation"), Date_Creation);
  External_Id = Texto(o, QStringLiteral("External_Id"), External_Id);
}

// Uses the same member names as Parse, so the text can be read back; a name changed here must
// change there too.
QString TMP_Caixa::ToJSON() const
{
  return Compacto({{"id", Id},
                   {"status", Status},
                   {"uuid", UuId},
                   {"user_id", User_Id},
                   {"name", Name},
                   {"fixed_amount", Fixed_Amount},
                   {"category", Category},
                   {"store_id", Store_Id},
                   {"external_id", External_Id},
                   {"qr_code", Qr_Code},
                   {"qr",
                    QJsonObject{{"image", Qr.Image},
                                {"template_document", Qr.Template_Document},
                                {"template_image", Qr.Template_Image}}},
                   // no column name of its own: written under the property's
                   {"MP_QRCode", MP_QRCode}});
}

void TMP_Caixa::Parse(const QString& Json)
{
  QJsonObject o;
  if (!Objeto(Json, o)) return;
  Id = Inteiro(o, QStringLiteral("id"), Id);
  Status = Texto(o, QStringLiteral("status"), Status);
  UuId = Texto(o, QStringLiteral("uuid"), UuId);
  User_Id = Inteiro(o, QStringLiteral("user_id"), User_Id);
  Name = Texto(o, QStringLiteral("name"), Name);
  // Only a real JSON boolean counts; text or a number leaves the field as it was.
  const QJsonValue fixo = Membro(o, QStringLiteral("fixed_amount"));
  if (fixo.isBool()) Fixed_Amount = fixo.toBool();
  Category = Inteiro(o, QStringLiteral("category"), Category);
  Store_Id = Texto(o, QStringLiteral("store_id"), Store_Id);
  External_Id = Texto(o, QStringLiteral("external_id"), External_Id);
  Qr_Code = Texto(o, QStringLiteral("qr_code"), Qr_Code);
  // A missing or non-object "qr" becomes an empty object, so the three Qr fields keep their
  // values.
  const QJsonObject qr = Membro(o, QStringLiteral("qr")).toObject();
  Qr.Image = Texto(qr, QStringLiteral("image"), Qr.Image);
  Qr.Template_Document = Texto(qr, QStringLiteral("template_document"), Qr.Template_Document);
  Qr.Template_Image = Texto(qr, QStringLiteral("template_image"), Qr.Template_Image);
  MP_QRCode = Texto(o, QStringLiteral("MP_QRCode"), MP_QRCode);
}

// The items go out in the order of the vector, and an empty order still writes an empty "items"
// array.
QString TMP_Ordem::ToJSON() const
{
  QJsonArray itens;
  for (const TMP_Item& i : Items)
    itens.append(QJsonObject{{"category", i.Category},
                             {"description", i.Description},
                             {"quantity", i.Quantity},
                             {"sku_number", i.Sku_Number},
                             {"title", i.Title},
                             {"total_amount", i.Total_Amount},
                             {"unit_measure", i.Unit_Measure},
                             {"unit_price", i.Unit_Price}});
  return Compacto({{"description", Description},
                   {"external_reference", External_Reference},
                   {"items", itens},
                   {"title", Title},
                   {"total_amount", Total_Amount}});
}

// Unlike the other Parse methods, this one raises on a bad text; New catches that.
void TMP_Erro::Parse(const QString& Json)
{
  QJsonObject o;
  if (!Objeto(Json, o)) throw bv::Exception(QStringLiteral("Resposta do Mercado Pago não é JSON"));
  Message = Texto(o, QStringLiteral("Message"), Message);
  Status = Inteiro(o, QStringLiteral("Status"), Status);
  Error = Texto(o, QStringLiteral("Error"), Error);
}

// For {"results":[],"paging":{"total":3}} Results becomes "[]" and TotalItens 3. Member names are
// matched with exact case here, as it doesn't go through Membro.
void TMP_Retorno::LerResultados(const QString& Corpo)
{
  // A plain text search, made before any parsing, so a body without the word needn't be JSON at
  // all.
  if (!Corpo.contains(QStringLiteral("results"))) return;
  QJsonObject o;
  if (!Objeto(Corpo, o))
    throw bv::Exception(QStringLiteral("Resposta do Mercado Pago inválida: ") + Corpo.left(200));
  if (o.contains(QStringLiteral("results"))) Results = TextoJson(o.value(QStringLiteral("results")));
  const QJsonValue paging = o.value(QStringLiteral("paging"));
  if (!paging.isObject() || !paging.toObject().value(QStringLiteral("total")).isDouble())
    throw bv::Exception(QStringLiteral("Resposta do Mercado Pago sem paginação: ") + Corpo.left(200));
  TotalItens = paging.toObject().value(QStringLiteral("total")).toInt();
}

// LerResultados runs outside the try, so a malformed listing raises to the caller whatever the
// status. StatusCode and the whole body are kept in any result returned.
std::unique_ptr<TMP_Retorno> TMP_Retorno::New(int StatusCode, const QString& Corpo)
{
  auto r = std::make_unique<TMP_Retorno>();
  r->StatusCode = StatusCode;
  r->Mensagem = Corpo;
  r->LerResultados(Corpo);
  if (StatusCode > 300) {
    try {
      r->Erro.Parse(Corpo);
    } catch (const std::exception&) {
      // An error body that isn't JSON, such as an HTML page, leaves Erro empty instead of hiding
      // the HTTP failure behind a parsing one.
      r->Erro = TMP_Erro();
    }
  }
  return r;
}
