#pragma once
// The sale controller: loading and storing a sale, its totals from its items, the pipeline that settles a
// finished sale for its fiscal document, and the readers and writers of single columns.
#include "entities/sale/DTO.Venda.h"
#include "persistence/bvDAO.h"

#include <memory>

using TListaVenda = bv::TObjectList<TVenda>;

class TController_Venda {
public:
  TController_Venda() = delete;

  static bv::ibvDAO<TVenda> GetDao(bv::db::Connection* conn = nullptr);
  // The sale with its joins; a new sale with Codvenda 0 when none matches.
  static std::unique_ptr<TVenda> GetVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // Recomputes Valortotalnf, gives a dashboard identifier and the program version when missing, and
  // stores the whole sale (inserted when Codvenda is 0), reading it back.
  static void SalvaVenda(TVenda& Venda, bv::db::Connection* conn = nullptr);

  // Writes the 39 totals of the sale from its active items, in the database.
  static void RecalculaTotais(int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // RecalculaTotais, then copies the 39 totals into Venda (nothing else of it changes; it is not stored).
  static void AtualizaValoresProdutos(TVenda& Venda, bv::db::Connection* conn = nullptr);

  // Settles a sale in one transaction: reload, freight into the adjustment when the customer cannot
  // carry it (FreteComoAcrescimo), the sale-level amounts spread over the active items, their ICMS, PIS,
  // COFINS, IBS and CBS, the totals, store. Returns the sale as stored. Raises "Venda %d não localizada".
  static std::unique_ptr<TVenda> RateiaValoresETotaliza(int32_t CodVenda, bool FreteComoAcrescimo,
                                                        int32_t Modelo, bv::db::Connection* conn = nullptr);
  static void RateiaETotaliza(int32_t CodVenda, bool FreteComoAcrescimo, int32_t Modelo,
                              bv::db::Connection* conn = nullptr);

  // Single values; a sale without a row raises "Venda %d não localizada".
  static int32_t GetCnfe(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static int32_t GetCodCaixa(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static int32_t GetCodCliente(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static int32_t GetNumeroNF(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static double GetValorTotalNF(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static QString GetInformacaoComplementar(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // The till's newest sale of the model ("0", "65"); 0 when none.
  static int32_t GetUltimaVenda(int32_t codcaixa, const QString& modelo, bv::db::Connection* conn = nullptr);
  // Codmovimentoacumulado, CodCaixa and Ecf only; a default sale when none.
  static std::unique_ptr<TVenda> GetDadosMovimento(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Codvenda, Dataemisao, serie, Modelo, Numeronf and Cnfe only; a default sale when none.
  static std::unique_ptr<TVenda> GetIdentificacaoVenda(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Codvenda and Numeronf of the NFC-e sales with that document status, of the till (every till for 0).
  static std::unique_ptr<TListaVenda> GetVendasPorStatus(int32_t codcaixa, const QString& status,
                                                         bv::db::Connection* conn = nullptr);

  // Writers of one sale's columns; a sale without a row changes nothing.
  static void SetCnfe(int32_t codvenda, int32_t cnfe, bv::db::Connection* conn = nullptr);
  // dataemisao and datasaida now, horasaida "hh:nn".
  static void AtualizaDataEmissao(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // 0 clears; a sale number of 0 or less raises "Venda invalida.".
  static void SetResponsavel(int32_t codvenda, int32_t codfuncionario, bv::db::Connection* conn = nullptr);
  static void DesmarcaSincronizado(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static void LimpaCliente(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static void SetCliente(int32_t codvenda, int32_t codcliente, bv::db::Connection* conn = nullptr);
  static void SetConsumidor(int32_t codvenda, const QString& nome, const QString& documento,
                            bv::db::Connection* conn = nullptr);
  static void SetInformacaoComplementar(int32_t codvenda, const QString& texto,
                                        bv::db::Connection* conn = nullptr);
  static void SetJustificativaCancelamento(int32_t codvenda, const QString& texto,
                                           bv::db::Connection* conn = nullptr);
  // The path normalised; a blank one stores NULL.
  static void SetArquivoCapturaVideo(int32_t codvenda, const QString& caminho,
                                     bv::db::Connection* conn = nullptr);

  // On the object only: no customer, the document formatted, the name trimmed and cut to 45 characters.
  static void PreencheConsumidor(TVenda& Venda, const QString& documento, const QString& nome);
  // One backslash form of a path: "/" as "\", runs of separators as one, a network path's two kept.
  static QString NormalizaCaminho(const QString& caminho);

  [[noreturn]] static void VendaNaoLocalizada(int32_t codvenda);
};

// A new GUID text: 36 lower-case characters, no braces.
QString GerarUUID();
// Gives the sale a new dashboard identifier when its own is blank.
void PreencheDashboardUuid(TVenda* Venda);
// The document's letters and digits, upper-cased, formatted as a CNPJ above 11 characters, else a CPF.
QString FormataCPFCNPJVenda(const QString& documento);
