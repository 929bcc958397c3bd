#pragma once
// Single columns of a till row, read and written by its codcaixa, and the till's NFC-e contingency state.
// Counters move in one statement each, so two stations never lose a step. A reader of one column raises
// "Caixa N não cadastrado" for a till code no row has; writers change nothing then.
#include "entities/till/DTO.Caixa.h"
#include "persistence/bvDAO.h"

#include <memory>
#include <optional>

class TController_Caixa {
public:
  TController_Caixa() = delete;

  static bv::ibvDAO<TCaixa> GetDao(bv::db::Connection* conn = nullptr);
  static bool Existe(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  // status is exactly "Livre"; false for a till no row has.
  static bool CaixaLivre(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  // codcaixa, codmodeloserie, numerocaixa, codmovimentoacumulado, codfuncionarioaberturadia and
  // controlacaixa of the till; an empty entity when there is none. Owned by the caller.
  static std::unique_ptr<TCaixa> GetDadosCaixa(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  static int32_t GetCodModeloSerie(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  static QString GetNumeroCaixa(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  static QString GetPortaPinPad(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  static void SetPortaPinPad(int32_t codcaixa, const QString& porta, bv::db::Connection* conn = nullptr);
  static bool MercadoPagoAtivo(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  // The sale number as text; empty for 0 or less. status is left alone.
  static void SetCodVenda(int32_t codcaixa, int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Adds one to the daily sequence (a null counter counts as 0) and answers the stored value.
  static int32_t ProximaSequenciaDiaria(int32_t codcaixa, bv::db::Connection* conn = nullptr);

  // With HonraForcada, the shop-wide forced contingency puts every till in contingency.
  static bool EmContingencia(int32_t codcaixa, bool HonraForcada, bv::db::Connection* conn = nullptr);
  // What the issue of a sale's NFC-e starts from, read together: the sale's till, EmContingencia of it
  // (the forced contingency honoured) and the status of the sale's NFC-e row (empty without one); with
  // them, for this sale's issue and finishing, the emitter's regime (TController_EmitenteDFe.GetCrt), the
  // XML copy folder (TController_Configuracao2.CaminhoCopiaXmlNfce), whether an item came from a comanda
  // (TController_ProdutoVenda.PossuiItemComanda) and whether an active item's product has a LC 224 benefit
  // code; those four are empty when the sale was not found.
  struct TSituacaoEmissao {
    int32_t Codcaixa = 0;
    bool EmContingencia = false;
    QString StatusNFCe;
    int32_t Codvenda = 0;
    std::optional<int32_t> Crt;
    std::optional<QString> PastaCopiaXml;
    std::optional<bool> ItemComanda;
    std::optional<bool> BeneficioLC224;
    // The sale's document left for SEFAZ and no answer about its key is stored (a key with no status).
    bool Enviada = false;
    // The voiding of the sale's number left for SEFAZ (it may be voided there): never sent as a sale.
    bool InutilizacaoEnviada = false;
  };
  static TSituacaoEmissao SituacaoEmissao(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Enters (again): entry time now, count 0.
  static void EntrarContingencia(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  // Leaves, and ends the shop-wide forced contingency.
  static void SairContingencia(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  // Never under the forced contingency; else when the entry is older than temposaidacontigencia
  // minutes or qtdemcontigencia documents were issued offline.
  static bool DeveSairContingencia(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  static void IncrementaQtdContingencia(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  // Sets the entry time to now when it is 24 hours old or more; never fails.
  static void RenovaEntradaContingencia(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  static TDateTime GetDataHoraEntradaContingencia(int32_t codcaixa, bv::db::Connection* conn = nullptr);
};
