#include "payment/records/Controller.FormaPagamento.h"

using namespace bv;
using T = TFormaPagamento;

ibvDAO<T> TController_FormaPagamento::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_FormaPagamento::Get(int32_t Codformapagamento, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codformapagamento, Codformapagamento).Find(1);
  return dao->First();
}

bool TController_FormaPagamento::GetTroca(int32_t Codformapagamento, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codformapagamento, Codformapagamento).Find(1);
  return dao->First()->Troca;
}

bool TController_FormaPagamento::GetFormaExcluisivaGrupoClientes(int32_t Codformapagamento, db::Connection* conn)
{
  if (Codformapagamento <= 0) return false;
  auto dao = GetDao(conn);
  dao->Campos({&T::Codformapagamento, &T::Formaexcluisivagrupoclientes})
      .AddWhere(&T::Codformapagamento, Codformapagamento)
      .Find(1);
  return dao->First()->Formaexcluisivagrupoclientes;
}

int32_t TController_FormaPagamento::GetCodPlanoContaSaidaRetaguarda(int32_t Codformapagamento, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Codformapagamento, &T::codplanocontasaidaretaguarda})
      .AddWhere(&T::Codformapagamento, Codformapagamento)
      .Find(1);
  return dao->First()->codplanocontasaidaretaguarda;
}

std::unique_ptr<T> TController_FormaPagamento::GetDadosPix(int32_t Codformapagamento, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Chavepix, &T::ExibirQrcodeNaTela}).AddWhere(&T::Codformapagamento, Codformapagamento).Find();
  return dao->First();
}

QString TController_FormaPagamento::GetDescricao(int32_t Codformapagamento, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Descricao}).AddWhere(&T::Codformapagamento, Codformapagamento).Find(1);
  if (dao->Itens().Count() == 0) return QStringLiteral("Forma de Pagamento Não Localizada");
  return dao->Itens()[0].Descricao;
}
