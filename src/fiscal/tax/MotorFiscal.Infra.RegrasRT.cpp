#include "fiscal/tax/MotorFiscal.Infra.RegrasRT.h"

#include "fiscal/tax/Controller.RT_Aliquota.h"
#include "fiscal/tax/Controller.RT_CClasstrib.h"
#include "fiscal/tax/Controller.RT_CST.h"
#include "fiscal/tax/MotorFiscal.Util.h"
#include "platform/rtl/bvLog.h"

#include <QSet>

#include <cmath>

namespace motorfiscal {

namespace {
void Avisa(const QString& linha)
{
  bv::LogErro(QStringLiteral("ObterAliquotasVigentes"), linha);
}
} // namespace

bool TabelaClassTribCarregada(bv::db::Connection* conn)
{
  return TController_RT_CClasstrib::Quantidade(conn) > 0;
}

void AvisaClassTribAusente(const QString& ACClassTrib, int32_t codproduto, bv::db::Connection* conn)
{
  static std::mutex lock;
  static QSet<QString> avisados;
  {
    std::lock_guard<std::mutex> g(lock);
    if (avisados.contains(ACClassTrib)) return;
    avisados.insert(ACClassTrib);
  }
  bool vazia = false;
  try {
    vazia = !TabelaClassTribCarregada(conn);
  } catch (const std::exception&) {
    // the code's own notice still says what is missing
  }
  const QString codigo = codproduto > 0 ? QStringLiteral("%1 do produto %2").arg(ACClassTrib).arg(codproduto)
                                        : ACClassTrib;
  Avisa(vazia ? QStringLiteral("Tabela de classificação tributária da reforma (rt_cclasstrib) vazia: "
                               "classificação tributária %1 sem IBS/CBS até que a tabela publicada seja "
                               "carregada")
                    .arg(codigo)
              : QStringLiteral("Classificação tributária %1 não cadastrada (rt_cclasstrib): IBS/CBS do item não "
                               "calculado")
                    .arg(codigo));
}

template <class M, class V>
bool TCacheRT::Tentar(const M& mapa, const QString& chave, V& saida)
{
  std::lock_guard<std::mutex> g(FLock);
  const auto it = mapa.constFind(chave);
  if (it == mapa.constEnd()) {
    ++FFaltas;
    saida = V{};
    return false;
  }
  ++FAcertos;
  saida = *it;
  return true;
}

template <class M, class V>
void TCacheRT::Guardar(M& mapa, const QString& chave, const V& valor)
{
  std::lock_guard<std::mutex> g(FLock);
  mapa.insert(chave, valor);
}

bool TCacheRT::TentarCST(const QString& k, TRegraCST& r)
{
  return Tentar(FCst, k, r);
}
bool TCacheRT::TentarClassTrib(const QString& k, TRegraClassTrib& r)
{
  return Tentar(FClassTrib, k, r);
}
bool TCacheRT::TentarAliquotas(const QString& k, TAliquotasRT& a)
{
  return Tentar(FAliquota, k, a);
}
void TCacheRT::GuardarCST(const QString& k, const TRegraCST& r)
{
  Guardar(FCst, k, r);
}
void TCacheRT::GuardarClassTrib(const QString& k, const TRegraClassTrib& r)
{
  Guardar(FClassTrib, k, r);
}
void TCacheRT::GuardarAliquotas(const QString& k, const TAliquotasRT& a)
{
  Guardar(FAliquota, k, a);
}

QString TCacheRT::ChaveAliquotas(TDateTime AData, const QString& AUF, const QString& AMun)
{
  int a = 0, m = 0, d = 0;
  bv::DecodeDate(std::floor(AData.Val), a, m, d);
  QString k = QString::number(a * 10000 + m * 100 + d).rightJustified(8, u'0');
  k.reserve(10 + AUF.size() + AMun.size());
  k += u'|';
  k += AUF;
  k += u'|';
  k += AMun;
  return k;
}

int32_t TCacheRT::TotalItens() const
{
  std::lock_guard<std::mutex> g(FLock);
  return int32_t(FCst.size() + FClassTrib.size() + FAliquota.size());
}

int64_t TCacheRT::Acertos() const
{
  std::lock_guard<std::mutex> g(FLock);
  return FAcertos;
}

int64_t TCacheRT::Faltas() const
{
  std::lock_guard<std::mutex> g(FLock);
  return FFaltas;
}

TCacheRT& ObterCacheRT()
{
  static TCacheRT cache;
  return cache;
}

// The key is the trimmed code, and the table is asked for that same code, so that a code given with
// blanks never stores "missing" for the correct one.
TRegraCST TProvedorRegrasRT_ORM::ObterCST(const QString& ACst)
{
  TRegraCST r;
  r.Cst = ACst;
  const QString chave = Apara(ACst);
  if (chave.isEmpty()) return r;
  TCacheRT& cache = ObterCacheRT();
  if (cache.TentarCST(chave, r)) return r;
  const auto e = TController_RT_CST::Get(chave, conn_);
  r.Cst = e->Cst;
  r.IndIBSCBS = e->Indibscbs;
  r.IndRedBC = e->Indredbc;
  r.IndRedAliq = e->Indredaliq;
  r.IndTransfCred = e->Indtransfcred;
  r.IndDif = e->Inddif;
  r.IndAjusteCompet = e->Indajustecompet;
  r.IndIBSCBSMono = e->Indibscbsmono;
  r.IndCredPresIBSZFM = e->Indcredpresibszfm;
  cache.GuardarCST(chave, r);
  return r;
}

TRegraClassTrib TProvedorRegrasRT_ORM::ObterClassTrib(const QString& ACClassTrib)
{
  TRegraClassTrib r;
  r.CClassTrib = ACClassTrib;
  const QString chave = Apara(ACClassTrib);
  if (chave.isEmpty()) return r;
  TCacheRT& cache = ObterCacheRT();
  if (cache.TentarClassTrib(chave, r)) return r;
  const auto e = TController_RT_CClasstrib::Get(chave, conn_);
  if (e->Cclasstrib.isEmpty()) AvisaClassTribAusente(chave, 0, conn_);
  r.CClassTrib = e->Cclasstrib;
  r.Cst = e->Cst;
  r.PRedIBS = DeContagem(e->Predibs * 10000.0);
  r.PRedCBS = DeContagem(e->Predcbs * 10000.0);
  r.IndTribRegular = e->Indtribregular;
  r.IndCredPresOper = e->Indcredpresoper;
  r.IndEstornoCred = e->Indestornocred;
  r.MonofasiaPadrao = e->Monofasiapadrao;
  r.MonofasiaRetidaAnt = e->Monofasiaretidaant;
  r.MonofasiaSujeitaRetencao = e->Monofasiasujeitaretencao;
  r.IndPercentualDiferencaBioCombustivel = e->Indpercentualdiferencabiocombustivel;
  r.TipoAliquota = e->Tipoaliquota;
  cache.GuardarClassTrib(chave, r);
  return r;
}

TAliquotasRT TProvedorRegrasRT_ORM::ObterAliquotasVigentes(TDateTime AData, const QString& AUFDest,
                                                           const QString& ACodMunDest)
{
  TAliquotasRT r{Currency::FromRaw(9000), Currency::FromRaw(1000), Currency(), Currency()};
  const QString chave = TCacheRT::ChaveAliquotas(AData, AUFDest, ACodMunDest);
  TCacheRT& cache = ObterCacheRT();
  if (cache.TentarAliquotas(chave, r)) return r;
  // No row in force: the defaults, remembered for the key like any answer.
  r = {Currency::FromRaw(9000), Currency::FromRaw(1000), Currency(), Currency()};
  if (const auto e = TController_RT_Aliquota::ObterVigente(AData, AUFDest, ACodMunDest, conn_))
    r = {e->Pcbs, e->Pibsuf, e->Pibsmun, e->Pis};
  cache.GuardarAliquotas(chave, r);
  return r;
}

} // namespace motorfiscal
