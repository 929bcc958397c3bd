#pragma once
// The tax-reform rule provider over the rule tables, and the process-wide cache of its answers (found or
// not), so that every key costs one query per program run (rates: per day, state and municipality).
#include "fiscal/tax/MotorFiscal.Interfaces.h"

#include <QHash>
#include <mutex>

namespace bv::db {
class Connection;
}

namespace motorfiscal {

class TCacheRT {
public:
  bool TentarCST(const QString& AChave, TRegraCST& ARegra);
  bool TentarClassTrib(const QString& AChave, TRegraClassTrib& ARegra);
  bool TentarAliquotas(const QString& AChave, TAliquotasRT& AAliquotas);
  void GuardarCST(const QString& AChave, const TRegraCST& ARegra);
  void GuardarClassTrib(const QString& AChave, const TRegraClassTrib& ARegra);
  void GuardarAliquotas(const QString& AChave, const TAliquotasRT& AAliquotas);
  // "yyyymmdd|UF|Mun" of the day of AData; UF and municipality unchanged.
  static QString ChaveAliquotas(TDateTime AData, const QString& AUF, const QString& AMun);

  int32_t TotalItens() const;
  int64_t Acertos() const;
  int64_t Faltas() const;

private:
  template <class M, class V>
  bool Tentar(const M& mapa, const QString& chave, V& saida);
  template <class M, class V>
  void Guardar(M& mapa, const QString& chave, const V& valor);

  mutable std::mutex FLock;
  QHash<QString, TRegraCST> FCst;
  QHash<QString, TRegraClassTrib> FClassTrib;
  QHash<QString, TAliquotasRT> FAliquota;
  int64_t FAcertos = 0;
  int64_t FFaltas = 0;
};

// The one cache of the process.
TCacheRT& ObterCacheRT();

// The notices of missing rule rows go to the error log.
// Whether the classification table holds any row (without one no item gets IBS/CBS); no notice.
bool TabelaClassTribCarregada(bv::db::Connection* conn = nullptr);
// A classification code that has no row, met where a product is classified: noticed once per code and
// program run, saying the table is empty when it is; codproduto 0 when the product is not known.
void AvisaClassTribAusente(const QString& ACClassTrib, int32_t codproduto = 0, bv::db::Connection* conn = nullptr);

// Stateless; queries run on the connection given or on the default one, never under the cache's lock.
class TProvedorRegrasRT_ORM final : public IProvedorRegrasRT {
public:
  explicit TProvedorRegrasRT_ORM(bv::db::Connection* conn = nullptr) : conn_(conn) {}
  TRegraCST ObterCST(const QString& ACst) override;
  TRegraClassTrib ObterClassTrib(const QString& ACClassTrib) override;
  TAliquotasRT ObterAliquotasVigentes(TDateTime AData, const QString& AUFDest,
                                      const QString& ACodMunDest) override;

private:
  bv::db::Connection* conn_;
};

} // namespace motorfiscal
