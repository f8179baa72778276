package android.content;

/** Stands in for Android's context: the plugin declares its activity parameters by this type. */
public abstract class Context {}
