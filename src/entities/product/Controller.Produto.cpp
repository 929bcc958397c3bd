#include "entities/product/Controller.Produto.h"

#include "entities/config/Controller.Configuracao.h"
#include "entities/product/Controller.CodigoBarra.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"

using namespace bv;
using T = TProduto;

namespace {

QString Apara(const QString& s)
{
  qsizetype i = 0, f = s.size();
  while (i < f && s[i].unicode() <= 32) ++i;
  while (f > i && s[f - 1].unicode() <= 32) --f;
  return s.mid(i, f - i);
}

// A text longer than its column is held by no row; its condition would be cut to the column's size and
// find the rows holding only its start.
bool CabeNaColuna(QString T::*membro, const QString& v)
{
  const int tamanho = T::Meta().PorMembro(membro).GetFormatSize();
  return tamanho <= 0 || v.size() <= tamanho;
}

template <typename M>
std::unique_ptr<T> PorCampo(M T::*membro, const QString& v, db::Connection* conn)
{
  if (!CabeNaColuna(membro, v)) return std::make_unique<T>();
  auto dao = TController_Produto::GetDao(conn);
  dao->AddWhere(membro, v);
  dao->Find(0);
  return dao->First();
}

} // namespace

ibvDAO<T> TController_Produto::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_Produto::GetProduto(int32_t codproduto, int32_t empresaId, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddEmpresaID(empresaId).AddWhere(&T::Codproduto, codproduto);
  dao->Find(0);
  return dao->First();
}

std::unique_ptr<T> TController_Produto::GetPorCodAlternativoA(const QString& codigo, db::Connection* conn)
{
  return PorCampo(&T::Codalternativoa, codigo, conn);
}

std::unique_ptr<T> TController_Produto::GetPorCodAlternativoB(const QString& codigo, db::Connection* conn)
{
  return PorCampo(&T::CodAlternativoB, codigo, conn);
}

std::unique_ptr<T> TController_Produto::GetPorCodAlternativoC(const QString& codigo, db::Connection* conn)
{
  return PorCampo(&T::CodAlternativoC, codigo, conn);
}

std::unique_ptr<T> TController_Produto::GetPorDescricao(const QString& texto, TCVWhere w, db::Connection* conn)
{
  // Only equality and a contains pattern without wildcards can hold no more than the column does.
  const bool semCuringa = !texto.contains(u'%') && !texto.contains(u'_');
  if ((w == twIgual || (w == twLikeAll && semCuringa)) && !CabeNaColuna(&T::Descricao, texto))
    return std::make_unique<T>();
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Descricao, texto, w);
  dao->Find(1);
  return dao->First();
}

int32_t TController_Produto::CodigoDoTexto(const QString& texto)
{
  const qsizetype n = texto.size();
  qsizetype i = 0;
  while (i < n && texto[i] == u' ') ++i;
  bool negativo = false;
  if (i < n && (texto[i] == u'+' || texto[i] == u'-')) negativo = texto[i++] == u'-';
  int base = 10;
  if (i < n && (texto[i] == u'$' || texto[i] == u'x' || texto[i] == u'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && texto[i] == u'0' && (texto[i + 1] == u'x' || texto[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i == n) return 0;
  int64_t v = 0;
  for (; i < n; ++i) {
    const char16_t ch = texto[i].unicode();
    int d = -1;
    if (ch >= u'0' && ch <= u'9') d = ch - u'0';
    else if (base == 16 && ch >= u'a' && ch <= u'f') d = ch - u'a' + 10;
    else if (base == 16 && ch >= u'A' && ch <= u'F') d = ch - u'A' + 10;
    if (d < 0) return 0;
    v = v * base + d;
    if (v > int64_t(INT32_MAX) + 1) return 0;
  }
  if (negativo) v = -v;
  return v > INT32_MAX || v < INT32_MIN ? 0 : int32_t(v);
}

std::unique_ptr<T> TController_Produto::LocalizaProduto(const QString& texto, db::Connection* conn)
{
  const auto cfg = TController_Configuracao::getConfigLocalizaProduto(conn);
  if (Apara(texto).isEmpty()) return std::make_unique<T>();
  QString t = texto;
  if (cfg->TrocarCaractereEspecialCodigobarra) t.replace(u';', u'/');

  std::unique_ptr<T> p;
  auto achou = [&] { return p && p->Codproduto > 0; };
  if (cfg->PerquisarPorReferencia) {
    p = GetPorDescricao(t, twLikeAll, conn);
    if (achou()) return p;
  }
  p = GetProduto(CodigoDoTexto(t), 0, conn);
  if (achou()) return p;
  auto cb = TController_CodigoBarra::GetPorCodigoBarra(t, conn);
  if (cb->Codproduto > 0) {
    p = GetProduto(cb->Codproduto, 0, conn);
    if (achou()) return p;
  }
  if (cfg->ExibirCodAlternativoA) {
    p = GetPorCodAlternativoA(t, conn);
    if (achou()) return p;
  }
  if (cfg->ExibirCodAlternativoB) {
    p = GetPorCodAlternativoB(t, conn);
    if (achou()) return p;
  }
  if (cfg->ExibirCodAlternativoC) {
    p = GetPorCodAlternativoC(t, conn);
    if (achou()) return p;
  }
  return p;
}

namespace {

// A product of the sale with its two classification codes.
struct TLinhaCClassTribVenda final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codproduto = 0;
  QString Cclasstrib_nfe;
  QString Cclasstrib_nfce;
};

} // namespace

const EntityMeta& TLinhaCClassTribVenda::Meta()
{
  static const EntityMeta& m = entity<TLinhaCClassTribVenda>("Controller.Produto.TLinhaCClassTribVenda")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Cclasstrib_nfe))
                                   .prop(BV_MEMBRO(Cclasstrib_nfce))
                                   .build();
  return m;
}

QHash<int32_t, TCClassTribProduto> TController_Produto::GetCClassTribVenda(int32_t codvenda, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_Produto.GetCClassTribVenda")));
  q.SetSQL(QStringLiteral("select distinct p.codproduto,        coalesce(p.cclasstrib_nfe, '')  as cclasstrib_nfe,  "
                          "      coalesce(p.cclasstrib_nfce, '') as cclasstrib_nfce from produtovenda pv inner join "
                          "produto p on p.codproduto = pv.codproduto where pv.codvenda = :codvenda"));
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.Open();
  return CClassTribDasLinhas(q);
}

QHash<int32_t, TCClassTribProduto> TController_Produto::CClassTribDasLinhas(db::Query& q)
{
  QHash<int32_t, TCClassTribProduto> r;
  for (const auto& l : LeLinhas<TLinhaCClassTribVenda>(q))
    r.insert(l.Codproduto, {Apara(l.Cclasstrib_nfe), Apara(l.Cclasstrib_nfce)});
  return r;
}
