#pragma once
// The Farmácia Popular data module: every statement of the programme's requests (the request and its
// medicines, the patient's last request, the medicine typed, the seller's and the shop's logins, the
// totals, the reversal's items, the list of requests, the customer by CPF and the deletions), made on the
// first use (CriarDMFP) and kept for the run of the program, each put on the till's connection when run.
#include "platform/db/Query.h"

namespace bv::farmacia {

class TDMFP {
public:
  TDMFP();
  TDMFP(const TDMFP&) = delete;
  TDMFP& operator=(const TDMFP&) = delete;

  bv::db::Query TabFP;                           // one request (:cod)
  bv::db::Query QLocalizaUltimaSolicitacao;      // the patient's last request, latest prescription first (:cpf)
  bv::db::Query QLocalizaUltSolicProdutos;       // the last request's medicines copied at today's prices (:novo, :anterior)
  bv::db::Query TabProdutosFP;                   // a new medicine of a request
  bv::db::Query QListaProdutosSolicitacao;       // the request's medicines with their product (:cod)
  bv::db::Query QLocalizaProduto;                // the medicine by code or bar code (:codigo)
  bv::db::Query QVendedor;                       // a seller's login at the programme (:cod)
  bv::db::Query QTotalFarmaciapopular;           // the request's shares summed into it (:cod)
  bv::db::Query QSolicitacaoEstornar;            // the reversal's medicines (:cod)
  bv::db::Query QListaFP;                        // the requests of a period, or all (:d1, :d2)
  bv::db::Query QLocalizaClienteCPF;             // the customer of a CPF (:cpf)
  bv::db::Query QExcluirProdutosFarmaciaPopular; // deletes a request's medicines (:cod)
  bv::db::Query QExcluirFarmaciaPopular;         // deletes a request (:cod)
  bv::db::Query QDadosCliente;                   // one customer's code and CPF (:cod)
  bv::db::Query TabConfiguracao;                 // the shop's programme settings
};

// The program's module; null until CriarDMFP.
extern TDMFP* DMFP;
// The module (made when it does not exist yet).
TDMFP& DadosFP();
// The module's statement `q` closed and put on the till's connection, ready for its parameters.
bv::db::Query& ConsultaFP(bv::db::Query TDMFP::* q);

} // namespace bv::farmacia
