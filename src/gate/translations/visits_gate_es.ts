<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Portaria</name>
    <message>
        <source>Registrar a saída de %1 (visita %2) agora, %3?</source>
        <comment>CONFIRMA_SAIDA</comment>
        <translation>¿Registrar la salida de %1 (visita %2) ahora, %3?</translation>
    </message>
    <message>
        <source>A visita %1 (%2) já tem saída: %3.</source>
        <comment>JA_SAIU</comment>
        <translation>La visita %1 (%2) ya tiene salida: %3.</translation>
    </message>
    <message>
        <source>A visita %1 não existe mais: foi excluída em outra estação.</source>
        <comment>NAO_EXISTE</comment>
        <translation>La visita %1 ya no existe: fue eliminada en otra estación.</translation>
    </message>
    <message>
        <source>A saída não foi registrada: a entrada da visita %1 é depois de agora (%2).</source>
        <comment>ENTRADA_DEPOIS</comment>
        <translation>La salida no fue registrada: la entrada de la visita %1 es posterior a ahora (%2).</translation>
    </message>
    <message>
        <source>Nenhuma visita sem saída para &quot;%1&quot;.</source>
        <comment>NENHUMA</comment>
        <translation>Ninguna visita sin salida para &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Escolha a visita</source>
        <comment>ESCOLHA</comment>
        <translation>Elija la visita</translation>
    </message>
    <message>
        <source>(%2x) %1</source>
        <comment>REPETIDO</comment>
        <translation>(%2x) %1</translation>
    </message>
    <message>
        <source>%1 já está na planta desde %2 (visita %3), sem saída. Registrar agora a saída dessa visita?</source>
        <comment>NA_PLANTA</comment>
        <translation>%1 ya está en la planta desde %2 (visita %3), sin salida. ¿Registrar ahora la salida de esa visita?</translation>
    </message>
    <message>
        <source>Código</source>
        <comment>CODIGO</comment>
        <translation>Código</translation>
    </message>
    <message>
        <source>Visitante</source>
        <comment>VISITANTE</comment>
        <translation>Visitante</translation>
    </message>
    <message>
        <source>RG / CPF</source>
        <comment>DOCUMENTO</comment>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>PLACA</comment>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Entrada</source>
        <comment>ENTRADA</comment>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Saída a&amp;gora</source>
        <comment>B_SaidaAgora</comment>
        <translation>Salida a&amp;hora</translation>
    </message>
    <message>
        <source>Saída a&amp;gora</source>
        <comment>SaidaAgora1</comment>
        <translation>Salida a&amp;hora</translation>
    </message>
    <message>
        <source>Saída rápi&amp;da:</source>
        <comment>L_SaidaRapida</comment>
        <translation>Salida rápi&amp;da:</translation>
    </message>
    <message>
        <source>Saída rápida</source>
        <comment>SaidaRapida1</comment>
        <translation>Salida rápida</translation>
    </message>
    <message>
        <source>Registra a saída da visita selecionada com a hora atual do servidor (F9)</source>
        <comment>B_SaidaAgora</comment>
        <translation>Registra la salida de la visita seleccionada con la hora actual del servidor (F9)</translation>
    </message>
    <message>
        <source>Documento, placa ou número da visita (crachá); Enter registra a saída (F6)</source>
        <comment>E_SaidaRapida</comment>
        <translation>Documento, matrícula o número de la visita (credencial); Enter registra la salida (F6)</translation>
    </message>
    <message>
        <source>Empresa</source>
        <comment>EMPRESA_VISITANTE</comment>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Visitando</source>
        <comment>VISITANDO</comment>
        <translation>Visitando a</translation>
    </message>
    <message>
        <source>Visita %1</source>
        <comment>NUMERO_VISITA</comment>
        <translation>Visita %1</translation>
    </message>
    <message>
        <source>Crachá da visita %1</source>
        <comment>CRACHA</comment>
        <translation>Credencial de la visita %1</translation>
    </message>
    <message>
        <source>A etiqueta de %1 x %2 mm é pequena demais para o crachá.</source>
        <comment>ETIQUETA_PEQUENA</comment>
        <translation>Una etiqueta de %1 x %2 mm es demasiado pequeña para la credencial.</translation>
    </message>
    <message>
        <source>A visita foi gravada, mas o crachá não foi impresso:
%1</source>
        <comment>CRACHA_FALHOU</comment>
        <translation>La visita fue grabada, pero la credencial no se imprimió:
%1</translation>
    </message>
    <message>
        <source>&amp;Crachá</source>
        <comment>B_Cracha</comment>
        <translation>&amp;Credencial</translation>
    </message>
    <message>
        <source>&amp;Crachá</source>
        <comment>Cracha1</comment>
        <translation>&amp;Credencial</translation>
    </message>
    <message>
        <source>Crachá em PDF</source>
        <comment>CrachaPdf1</comment>
        <translation>Credencial en PDF</translation>
    </message>
    <message>
        <source>Imprime o crachá do visitante, com o código QR da visita (F8)</source>
        <comment>B_Cracha</comment>
        <translation>Imprime la credencial del visitante, con el código QR de la visita (F8)</translation>
    </message>
</context>
</TS>
