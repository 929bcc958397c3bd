-- The sender claims the oldest unsent rows of one emitter at a time: it walks this index in that order
-- instead of sorting every unsent row for each batch.
create index if not exists idx_dashboard_movimento_envio
  on dashboard_movimento (cnpj_emitente, created_at, id) where status_fila <> 'ENVIADO';
